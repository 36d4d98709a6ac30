/*
 * Defines three dropdowns on OscDropdown that differ only in their title, choices, default and the
 * segment name set through atSegment. Colorspace and subsampling use strings, while bit depth uses
 * the integers 8, 10 and 12.
 */
#include "output_format_dropdowns.h"

namespace {

// Only the segment is set; every other option keeps OscDropdown's default.
OscDropdown::Options atSegment(const char *segment)
{
    OscDropdown::Options options;
    options.segment = QString::fromLatin1(segment);
    return options;
}

} // namespace

ColorspaceDropdown::ColorspaceDropdown(QWidget *parent)
    : OscDropdown(QStringLiteral("Colorspace"), {QStringLiteral("YUV"), QStringLiteral("RGB")}, QStringLiteral("YUV"),
                  atSegment("colorspace"), parent)
{
}

ChromaSubsamplingDropdown::ChromaSubsamplingDropdown(QWidget *parent)
    : OscDropdown(QStringLiteral("Chroma Subsampling"),
                  {QStringLiteral("4:4:4"), QStringLiteral("4:2:2"), QStringLiteral("4:2:0")}, QStringLiteral("4:4:4"),
                  atSegment("chroma_subsampling"), parent)
{
}

BitDepthDropdown::BitDepthDropdown(QWidget *parent)
    : OscDropdown(QStringLiteral("Bit Depth"), {8, 10, 12}, 8, atSegment("bit_depth"), parent)
{
}
