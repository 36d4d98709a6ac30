#pragma once
// One tonal zone's colour balance and lift: the disc moves the balance (shift_x, shift_y), the arc the
// lift, and the disc shows the colours around the zone's lightness. It follows the device's reports
// of the three addresses except while the user drags it.

#include "colour/wheel_images.h"
#include "colour/wheel_osc_link.h"

#include <QString>
#include <QWidget>

class ColorWheelArc;
class QPainter;
struct WheelPaintState;

class GradeWheel : public QWidget {
    Q_OBJECT
public:
    // baseAddress: the zone's address ("/send/1/color/grade/shadows"); empty takes the enclosing
    // address segments when the wheel is placed. size: the side of the square, in pixels.
    GradeWheel(QString baseAddress, int size, QWidget *parent = nullptr);

    void setSize(int size);
    // The zone's address, once known.
    QString baseAddress() const { return _baseAddress; }
    ColorWheelArc *wheel() const { return _wheel; }
    double lift() const;

    // Sends the neutral balance and lift (0, 0, 0); the wheel follows at once.
    void sendNeutral();

    // The disc images made so far (a lift change of less than 0.01 reuses the last one).
    int discGenerations() const { return _discCache.generations(); }

private:
    void _follow();
    void _paint(QPainter &painter, const WheelPaintState &state);
    void _sendShift(double x, double y);
    void _sendLift(double arcValue);
    void _send(const QString &leaf, double value);
    QString _address(const QString &leaf) const;

    QString _baseAddress;
    ColorWheelArc *_wheel = nullptr;
    OklchWheelCache _discCache;
    WheelOscLink _link; // last: it stops following before the wheel it feeds goes away
};
