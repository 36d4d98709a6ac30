/*
 * Describes the shape panel's knobs as BoundKnobRow values, building a fresh row or list on every
 * call. Scale, position, crop and rotation go through the local row helper, which sets each field
 * including snap points and a snap threshold. Keystone, lens and animation rows come from
 * send_effects::knob with only a label, leaf, range, default and an optional flag.
 */
#include "shape_knob_tables.h"

#include "send_effects.h"

namespace shape_knobs {

namespace {

BoundKnobRow row(QString label, QString leaf, double min, double max, double initial, QString format, QList<double> snaps,
                 double threshold)
{
    BoundKnobRow r;
    r.label = std::move(label);
    r.leaf = std::move(leaf);
    r.min = min;
    r.max = max;
    r.defaultValue = initial;
    r.format = std::move(format);
    r.snapPoints = std::move(snaps);
    r.snapThreshold = threshold;
    return r;
}

// Three decimals, shared by the scale, position and crop rows.
const QString kThree = QStringLiteral("%.3f");

} // namespace

BoundKnobRow scaleX()
{
    // Range 0 to 4 with default 1. The 0.08 threshold is 2% of that span.
    return row(QStringLiteral("X"), QStringLiteral("shape/scale/x"), 0, 4, 1, kThree, {0, 0.5, 1, 2, 4}, 0.08);
}

BoundKnobRow scaleY()
{
    return row(QStringLiteral("Y"), QStringLiteral("shape/scale/y"), 0, 4, 1, kThree, {0, 0.5, 1, 2, 4}, 0.08);
}

BoundKnobRow positionX()
{
    // Range 0 to 1 with the centre, 0.5, as default. The 0.02 threshold is again 2% of the span.
    return row(QStringLiteral("X"), QStringLiteral("shape/pos/x"), 0, 1, 0.5, kThree, {0, 0.5, 1}, 0.02);
}

BoundKnobRow positionY()
{
    return row(QStringLiteral("Y"), QStringLiteral("shape/pos/y"), 0, 1, 0.5, kThree, {0, 0.5, 1}, 0.02);
}

QList<BoundKnobRow> crop()
{
    QList<BoundKnobRow> out;
    // Yields the rows in left, right, top, bottom order, each with leaf "shape/crop/<side>" and
    // range 0 to 0.95.
    for (const auto &[label, side] : {std::pair{"Left", "left"}, {"Right", "right"}, {"Top", "top"}, {"Bottom", "bottom"}})
        out << row(QString::fromLatin1(label), QStringLiteral("shape/crop/") + QString::fromLatin1(side), 0, 0.95, 0, kThree,
                   {0, 0.25, 0.5, 0.75, 0.95}, 0.01);
    return out;
}

BoundKnobRow rotation()
{
    // Shown with one decimal and a default of 180. The 7.2 threshold is 2% of the 360 span,
    // matching the scale and position rows.
    return row(QStringLiteral("φ"), QStringLiteral("shape/rotation"), 0, 360, 180, QStringLiteral("%.1f"), {0, 90, 180, 270, 360},
               7.2);
}

QList<BoundKnobRow> keystone()
{
    using send_effects::knob;
    // The last argument is passed true on exactly the rows whose minimum is negative. Here that is
    // all four rows.
    return {knob(QStringLiteral("Key H"), QStringLiteral("shape/warp/key_h"), -600, 600, 0, true),
            knob(QStringLiteral("Key V"), QStringLiteral("shape/warp/key_v"), -400, 400, 0, true),
            knob(QStringLiteral("Shear X"), QStringLiteral("shape/warp/shear_x"), -600, 600, 0, true),
            knob(QStringLiteral("Shear Y"), QStringLiteral("shape/warp/shear_y"), -400, 400, 0, true)};
}

QList<BoundKnobRow> lens()
{
    using send_effects::knob;
    // Radius, whose range starts at 0, is the only row in this list without the flag.
    return {knob(QStringLiteral("Barrel"), QStringLiteral("shape/warp/barrel"), -400, 400, 0, true),
            knob(QStringLiteral("Lens X"), QStringLiteral("shape/warp/lens_x"), -960, 960, 0, true),
            knob(QStringLiteral("Lens Y"), QStringLiteral("shape/warp/lens_y"), -540, 540, 0, true),
            knob(QStringLiteral("Radius"), QStringLiteral("shape/warp/radius"), 0, 960, 0)};
}

QList<BoundKnobRow> animation()
{
    using send_effects::knob;
    // Of these rows only Speed, with range -2000 to 2000, has the flag. F Freq is also the only
    // row with a nonzero minimum, 50.
    return {knob(QStringLiteral("F Amp"), QStringLiteral("shape/warp/famp"), 0, 300, 0),
            knob(QStringLiteral("F Freq"), QStringLiteral("shape/warp/ffreq"), 50, 1200, 300),
            knob(QStringLiteral("Speed"), QStringLiteral("shape/warp/speed"), -2000, 2000, 250, true),
            knob(QStringLiteral("Wobble"), QStringLiteral("shape/warp/wobble"), 0, 200, 0),
            knob(QStringLiteral("Breathe"), QStringLiteral("shape/warp/breathe"), 0, 300, 0),
            knob(QStringLiteral("Roam"), QStringLiteral("shape/warp/roam"), 0, 500, 0)};
}

} // namespace shape_knobs
