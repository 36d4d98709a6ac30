#pragma once
// Long lists of knobs as data: one row per knob (label, leaf, range, default, display, snap), turned
// into bound knobs by one builder, so a card's table reads like the device's list of parameters.

#include <QList>
#include <QString>

class OscRotaryKnob;
class QWidget;

struct BoundKnobRow {
    QString label;
    QString leaf; // below the enclosing address segments, may hold several levels ("blur/h/amount")
    double min = 0;
    double max = 1;
    double defaultValue = 0;
    QString format = QStringLiteral("%.2f");
    QList<double> snapPoints;
    double snapThreshold = 0;
    bool bipolar = false;
};

// The knob of one row, wrapped in its leaf's address segment; size in pixels.
QWidget *makeBoundKnob(const BoundKnobRow &row, double size = 60);
// The knob inside a wrapper made by makeBoundKnob (for tests and owners that restyle it).
OscRotaryKnob *boundKnobIn(QWidget *wrapper);
