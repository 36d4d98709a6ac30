/*
 * Builds the texture stage from one static table. Each entry becomes a titled panel whose knobs
 * sit in a four-column grid, and the row of panels is wrapped in the "texture" path segment.
 */
#include "send_texture.h"

#include "send_effects.h"

#include "binding/osc_path_segment.h"
#include "controls/cards/panel.h"

#include <QHBoxLayout>

namespace {

constexpr double kThreshold = 0.03;
constexpr double kMiddle = 0.5;

BoundKnobRow amount(const char *label, const char *leaf)
{
    return {QString::fromLatin1(label), QString::fromLatin1(leaf), 0, 1, 0, QStringLiteral("%.2f"), {}, kThreshold, false};
}

BoundKnobRow shape(const char *label, const char *leaf)
{
    BoundKnobRow row = amount(label, leaf);
    // The one difference from an amount knob is a single snap point at 0.5, which uses the same
    // 0.03 threshold.
    row.snapPoints = {kMiddle};
    return row;
}

} // namespace

const QList<SendTexture::PanelTable> &SendTexture::panels()
{
    // Built on the first call and returned by reference, so every caller shares one list.
    static const QList<PanelTable> table{
        {QStringLiteral("Blur"),
         {amount("H Amt", "blur/h/amount"), shape("H Shape", "blur/h/shape"), amount("V Amt", "blur/v/amount"),
          shape("V Shape", "blur/v/shape")}},
        {QStringLiteral("Sharpen"),
         {amount("H Amt", "sharp/h/amount"), shape("H Shape", "sharp/h/shape"), amount("V Amt", "sharp/v/amount")}},
    };
    return table;
}

SendTexture::SendTexture(QWidget *parent) : QWidget(parent)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    for (const PanelTable &panel : panels()) {
        QList<QWidget *> knobs;
        for (const BoundKnobRow &knob : panel.knobs)
            knobs << send_effects::makeKnob(knob);
        // Both panels as wide as their four-knob row, so the knobs line up across them.
        row->addWidget(new Panel(panel.title, send_effects::wrap(knobs, 4)), 1);
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The segment goes around the whole row, so a leaf such as "blur/h/amount" binds below
    // "texture".
    layout->addWidget(new OscPathSegment(QStringLiteral("texture"), body));
}
