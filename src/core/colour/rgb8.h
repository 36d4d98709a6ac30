#pragma once
// The 8-bit channels of a display colour held as doubles 0..1, as sent to the device and shown in
// hex fields: nearest integer of channel x 255, clamped, so values slightly outside 0..1 still fit.

#include <QColor>

#include <algorithm>
#include <cmath>

class Rgb8 {
public:
    Rgb8(double r, double g, double b) : _r(r), _g(g), _b(b) {}
    explicit Rgb8(const QColor &colour) : Rgb8(colour.redF(), colour.greenF(), colour.blueF()) {}

    int r8() const { return quantise(_r); }
    int g8() const { return quantise(_g); }
    int b8() const { return quantise(_b); }

private:
    static int quantise(double channel)
    {
        return static_cast<int>(std::clamp<long>(std::lround(channel * 255.0), 0, 255));
    }

    double _r;
    double _g;
    double _b;
};
