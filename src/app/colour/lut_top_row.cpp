/*
 * Builds the row from left to right: reset, link, a 10 px gap, one letter button per entry of
 * kCurveChannels, then a stretch. Each click is forwarded as a signal of this row. The row keeps
 * no state of its own: the buttons change only when the owner calls showState.
 */
#include "lut_top_row.h"

#include "lut_plot_painter.h"
#include "lut_row_button.h"

#include "controls/theme_palette.h"

#include <QHBoxLayout>

LutTopRow::LutTopRow(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    // The side margins match the plot's, so the buttons line up with its edges.
    row->setContentsMargins(LutPlotGeometry::kMarginPx, 0, LutPlotGeometry::kMarginPx, 0);
    row->setSpacing(6);
    _reset = new LutRowButton(LutRowButton::Glyph::reset, {}, theme::lutEditor::buttonGlyph, this);
    _reset->setToolTip(QStringLiteral("Reset curves"));
    _link = new LutRowButton(LutRowButton::Glyph::link, {}, theme::lutEditor::buttonGlyph, this);
    _link->setToolTip(QStringLiteral("Link R, G and B to Y"));
    row->addWidget(_reset);
    row->addWidget(_link);
    row->addSpacing(10);
    for (CurveChannel c : kCurveChannels) {
        auto *button = new LutRowButton(LutRowButton::Glyph::letter, tone_curve_protocol::channelLeaf(c),
                                        LutPlotPainter::channelColour(c), this);
        // Slots are indexed by size_t(c), so each channel's value must fall within the array's
        // four slots.
        _channels[size_t(c)] = button;
        row->addWidget(button);
        connect(button, &QAbstractButton::clicked, this, [this, c] { emit channelClicked(c); });
    }
    row->addStretch(1);
    connect(_reset, &QAbstractButton::clicked, this, &LutTopRow::resetClicked);
    connect(_link, &QAbstractButton::clicked, this, &LutTopRow::linkClicked);
}

void LutTopRow::showState(bool linked, CurveChannel current, bool linkHint)
{
    _link->setLocked(linked);
    _link->setHighlighted(linkHint);
    // The button of current is selected and every other channel button is cleared.
    for (CurveChannel c : kCurveChannels)
        _channels[size_t(c)]->setSelected(c == current);
}
