#pragma once
// The colour model a send's colour page drives, evaluated here as the device evaluates it: the
// picture controls (brightness, contrast, saturation, hue) and, on send 1, three tonal grade zones.
// The .cube export bakes it into a lattice.

#include <array>

using Rgb = std::array<double, 3>;

// One tonal zone. Neutral: no shift or lift, contrast and saturation 0.5.
struct GradeZone {
    double shiftX = 0;
    double shiftY = 0;
    double lift = 0;
    double contrast = 0.5;
    double saturation = 0.5;
    double level = 0;
    double blend = 0.1;

    bool isNeutral() const { return shiftX == 0 && shiftY == 0 && lift == 0 && contrast == 0.5 && saturation == 0.5; }
};

// Shadows, midtones, highlights, in that order.
using GradeZones = std::array<GradeZone, 3>;

// The zones assumed when none are read (every send but the first): neutral, the shadows boundary
// at 0.25, the midtones boundary at 0.75, blends of 0.1.
GradeZones defaultGradeZones();

// The zones applied to a colour: weights from the input's luma, then each zone's lift, balance,
// contrast and saturation around its pivot; clamped to [0, 1].
Rgb gradeEval(const GradeZones &zones, double r, double g, double b);

// gradeEval for many colours with the same zones: each zone's factors are worked out once.
class GradeEvaluator {
public:
    explicit GradeEvaluator(const GradeZones &zones);
    Rgb operator()(double r, double g, double b) const;

private:
    struct Boundary {
        bool hard;        // no blend: a step at the level
        double level;
        double start;     // where the blend begins
        double perBlend;  // 1 / blend
        double weight(double y) const;
    };
    struct Zone {
        double pivot;
        double lift;
        double contrastGain;   // contrast's departure from neutral, per unit weight
        double saturationGain; // the same for saturation
        Rgb shift;             // the balance per channel, per unit weight
    };
    std::array<Boundary, 2> _boundaries; // shadows, midtones
    std::array<Zone, 3> _zones;
};

struct PictureKnobs {
    double brightness = 0.5; // 0..1
    double contrast = 0.5;   // 0..1
    double saturation = 0.5; // 0..1
    double hue = 0;          // degrees, -180..180

    // The hue register's turn of the chroma, as cos and sin of its angle.
    struct HueTurn {
        double cos;
        double sin;
    };

    bool isNeutral() const;
    HueTurn hueTurn() const;
    // Rec. 709 luma with the device's 8-bit register arithmetic; clamped to [0, 1].
    Rgb apply(double r, double g, double b) const { return apply(hueTurn(), r, g, b); }
    // The same, for callers that apply the same knobs to many colours and work the turn out once.
    Rgb apply(const HueTurn &turn, double r, double g, double b) const;
};
