/*
 * Builds the return's output format controls as two columns at a 1:2 width ratio: two read-only
 * labels on the left, each wrapped in an OSC path segment with its starting text, and the colour
 * space, chroma subsampling and bit depth dropdowns on the right. The card places them in an
 * untitled panel under its label.
 */
#include "return_output_format_card.h"

#include "binding/osc_path_segment.h"
#include "binding/osc_value_label.h"
#include "controls/cards/panel.h"
#include "video/output_format_dropdowns.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QWidget *valueLabel(const QString &caption, const QString &segment, const QString &initial)
{
    return new OscPathSegment(segment, new OscValueLabel(caption, initial));
}

} // namespace

ReturnOutputControls::ReturnOutputControls(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *readOuts = new QVBoxLayout;
    readOuts->addWidget(valueLabel(QStringLiteral("Resolution"), QStringLiteral("resolution"), QStringLiteral("?")));
    readOuts->addWidget(valueLabel(QStringLiteral("Framerate"), QStringLiteral("framerate"), QStringLiteral("0.0")));
    readOuts->addStretch(1);
    auto *choices = new QVBoxLayout;
    choices->addWidget(new ColorspaceDropdown);
    choices->addWidget(new ChromaSubsamplingDropdown);
    choices->addWidget(new BitDepthDropdown);
    choices->addStretch(1);
    row->addLayout(readOuts, 1);
    row->addLayout(choices, 2);
}

ReturnOutputFormatCard::ReturnOutputFormatCard(QWidget *parent)
    : LabeledCard(QStringLiteral("Return Output Format"), new Panel({}, new ReturnOutputControls), parent)
{
}
