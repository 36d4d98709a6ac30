#pragma once
// Two bound knobs "X" and "Y" side by side; a linkable pair has a chain button between them. While
// linked, turning one knob sets the other to the same value and sends it; linking copies the knob
// turned last onto the other.

#include "binding/bound_knob_table.h"

#include <QWidget>

class AppButton;
class OscRotaryKnob;

class LinkableKnobPair : public QWidget {
    Q_OBJECT
public:
    LinkableKnobPair(const BoundKnobRow &x, const BoundKnobRow &y, bool linkable, bool linked, QWidget *parent = nullptr);

    bool isLinked() const { return _linked; }
    void setLinked(bool linked);
    OscRotaryKnob *knobX() const { return _x; }
    OscRotaryKnob *knobY() const { return _y; }
    AppButton *linkButton() const { return _link; } // null when not linkable

private:
    void _follow(OscRotaryKnob *changed, OscRotaryKnob *other, double value);
    void _updateLinkIcon();

    OscRotaryKnob *_x;
    OscRotaryKnob *_y;
    AppButton *_link = nullptr;
    OscRotaryKnob *_lastChanged;
    bool _linked = false;
};
