/*
 * Decides, without talking to the device, whether a font file fits the device's per-font size and
 * has TrueType glyf outlines, and proposes family and variant names from its file name.
 */
#include "font_upload_check.h"

#include "ttf_has_glyf.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

std::optional<QString> fontUploadProblem(QByteArrayView file)
{
    if (file.size() > kMaxFontFileBytes) {
        return QStringLiteral("font is %1 KiB — the device holds %2 KiB per font. Subset it first with tools/fonts/glyphtool add (it strips to ASCII).")
            .arg(file.size() / 1024)
            .arg(kMaxFontFileBytes / 1024);
    }
    if (!ttfHasGlyf(file))
        return QStringLiteral("font has no TrueType glyf outlines (OTF/CFF?) — convert to .ttf first (glyphtool rejects these too).");
    return std::nullopt;
}

FontNames proposedFontNames(const QString &fileName)
{
    QString base = QFileInfo(fileName).fileName();
    // remove() drops every occurrence and is case-sensitive, so "A.ttf.ttf" becomes "A" while
    // "A.TTF" keeps its suffix.
    base.remove(QStringLiteral(".ttf"));
    static const QRegularExpression separators(QStringLiteral("[-_]"));
    QStringList pieces = base.split(separators);
    // split() always returns at least one piece, so takeFirst() is defined; "Inter-Bold_Italic"
    // gives family "Inter", variant "Bold Italic".
    const QString family = pieces.takeFirst();
    return {family, pieces.isEmpty() ? QStringLiteral("Regular") : pieces.join(QLatin1Char(' '))};
}
