#pragma once
// The parametric settings of send 1's colour field, as the device lists them: leaf under the send,
// range and the value a device starts with. The panel builds its knobs from this table and the
// simulated device its defaults.

#include <QString>
#include <QStringList>

#include <vector>

namespace color_field_settings {

inline const QString kEnableLeaf = QStringLiteral("color/field/enable"); // int 1 on, 0 off; starts off
inline const QString kBasisLeaf = QStringLiteral("color/field/fx");      // item position; starts at "Flat"
inline QStringList basisItems()
{
    return {QStringLiteral("Flat"), QStringLiteral("Gradient"), QStringLiteral("Rings"), QStringLiteral("Plaid")};
}

struct Knob {
    QString label;
    QString leaf;
    double min;
    double max;
    double initial;
    bool bipolar = false;
};

inline std::vector<Knob> knobs()
{
    const auto leaf = [](const char *name) { return QStringLiteral("color/field/") + QLatin1String(name); };
    return {
        {QStringLiteral("Amount"), leaf("amount"), 0, 127, 127},
        {QStringLiteral("Amp R"), leaf("amp_r"), -1023, 1023, 0, true},
        {QStringLiteral("Amp G"), leaf("amp_g"), -1023, 1023, 0, true},
        {QStringLiteral("Amp B"), leaf("amp_b"), -1023, 1023, 0, true},
        {QStringLiteral("Freq"), leaf("freq"), 10, 800, 100},
        {QStringLiteral("Angle"), leaf("angle"), 0, 360, 0},
        {QStringLiteral("Speed"), leaf("speed"), -2000, 2000, 0, true},
        {QStringLiteral("Center X"), leaf("cx"), 0, 1920, 960},
        {QStringLiteral("Center Y"), leaf("cy"), 0, 1080, 540},
        {QStringLiteral("Res"), leaf("res"), 4, 63, 16},
        {QStringLiteral("Bias"), leaf("bias"), 0, 1023, 768},
    };
}

} // namespace color_field_settings
