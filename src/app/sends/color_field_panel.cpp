/*
 * Builds the enable toggle, the basis dropdown and one knob for each entry of
 * color_field_settings::knobs(). It keeps them in _controls in that order and lays them out with
 * send_effects::wrap in kColumns columns, with a stretch below that keeps the grid at the top.
 */
#include "color_field_panel.h"

#include "send_effects.h"

#include "binding/osc_path_segment.h"
#include "binding/toggle.h"
#include "sends/color_field_settings.h"

#include <QVBoxLayout>

ColorFieldPanel::ColorFieldPanel(QWidget *parent) : QWidget(parent)
{
    using namespace color_field_settings;
    _controls.push_back(new OscPathSegment(kEnableLeaf, new Toggle(QStringLiteral("Enable"))));
    _controls.push_back(send_effects::dropdown(QStringLiteral("Basis"), kBasisLeaf, basisItems()));
    for (const Knob &k : knobs())
        _controls.push_back(send_effects::makeKnob(send_effects::knob(k.label, k.leaf, k.min, k.max, k.initial, k.bipolar)));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(send_effects::wrap(QList<QWidget *>(_controls.begin(), _controls.end()), kColumns));
    layout->addStretch(1);
}
