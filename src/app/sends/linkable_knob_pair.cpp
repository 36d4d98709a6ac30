/*
 * Builds the X and Y knob wrappers with send_effects::makeKnob, takes the bound knob out of each,
 * and centres them with the chain button or a gap between. Each knob's changed signal goes to
 * _follow, which records the knob turned last and, while the pair is linked, copies the value to
 * the other knob. setLinked does the same copy at the moment of linking.
 */
#include "linkable_knob_pair.h"

#include "binding/osc_rotary_knob.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "controls/widgets/stroke_icon.h"
#include "sends/send_effects.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

// Two chain links; crossed out while unlinked.
QIcon chainIcon(bool linked)
{
    return strokeIcon(
        [linked](QPainter &p) {
            p.drawRoundedRect(QRectF(3, 8, 10, 8), 4, 4);
            p.drawRoundedRect(QRectF(11, 8, 10, 8), 4, 4);
            if (!linked)
                p.drawLine(QPointF(4, 20), QPointF(20, 4));
        },
        linked ? theme::accent : theme::textQuiet);
}

} // namespace

LinkableKnobPair::LinkableKnobPair(const BoundKnobRow &x, const BoundKnobRow &y, bool linkable, bool linked, QWidget *parent)
    : QWidget(parent)
{
    QWidget *xWrapper = send_effects::makeKnob(x);
    QWidget *yWrapper = send_effects::makeKnob(y);
    _x = boundKnobIn(xWrapper);
    _y = boundKnobIn(yWrapper);
    // Starts at X, so linking before either knob is turned copies X onto Y.
    _lastChanged = _x;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(xWrapper);
    if (linkable) {
        _link = new AppButton(this);
        _link->setCompact(true);
        _link->setAction([this] { setLinked(!_linked); });
        _link->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout->addWidget(_link, 0, Qt::AlignVCenter);
    } else {
        // Keeps the knobs apart when there is no button.
        layout->addSpacing(24);
    }
    layout->addWidget(yWrapper);
    layout->addStretch(1);
    connect(_x, &OscRotaryKnob::changed, this, [this](double v) { _follow(_x, _y, v); });
    connect(_y, &OscRotaryKnob::changed, this, [this](double v) { _follow(_y, _x, v); });
    // Set after the connections. A pair that is not linkable stays unlinked even when asked to be
    // linked, because setLinked returns early without a button.
    _linked = linkable && linked;
    _updateLinkIcon();
}

void LinkableKnobPair::_follow(OscRotaryKnob *changed, OscRotaryKnob *other, double value)
{
    // Recorded whether or not the pair is linked, so a later link copies the most recent turn.
    _lastChanged = changed;
    if (_linked)
        other->setValue(value, false, true);
}

void LinkableKnobPair::setLinked(bool linked)
{
    // Does nothing without a button or when the state does not change, so repeated calls copy
    // nothing.
    if (!_link || linked == _linked)
        return;
    _linked = linked;
    _updateLinkIcon();
    if (_linked) {
        // Example: X at 10, Y turned last to 40; linking sets X to 40.
        OscRotaryKnob *other = _lastChanged == _x ? _y : _x;
        other->setValue(_lastChanged->value(), false, true);
    }
}

void LinkableKnobPair::_updateLinkIcon()
{
    if (!_link)
        return;
    _link->setIcon(chainIcon(_linked));
    _link->setSelected(_linked);
    _link->setToolTipText(_linked ? QStringLiteral("Unlink X and Y") : QStringLiteral("Link X and Y"));
}
