// The grade zones as a send page shows them: three panels under color/grade, each zone's reset
// putting its five neutral values on the simulated device, the wheel taking the room the knobs
// leave, and every listener of the wheels gone with them.

#include "app/binding/bound_fixture.h"

#include "binding/osc_rotary_knob.h"
#include "colour/color_wheel_arc.h"
#include "colour/csc_wheels.h"
#include "colour/grade_wheel.h"
#include "colour/grade_wheels.h"
#include "colour/grade_zone_panel.h"
#include "controls/grid/optical_left_text.h"

#include <QTest>
#include <QToolButton>

#include <optional>

using GradeWheelsTest = BoundFixture;

namespace {

std::optional<double> numberAt(const SimDevice &device, const QString &address)
{
    const auto value = device.value(address);
    if (!value || value->isEmpty() || !value->first().isNumber())
        return std::nullopt;
    return value->first().toDouble();
}

qsizetype listenerCount(const OscRegistry &registry)
{
    qsizetype n = 0;
    for (const auto &param : registry.allParams())
        n += param->listenerCount();
    return n;
}

} // namespace

TEST_F(GradeWheelsTest, ResetPutsTheZonesFiveNeutralValuesOnTheDeviceAndTheViewsFollowAtOnce)
{
    connectLink();
    auto *wheels = place(new GradeWheels, {"send/1"});
    GradeZonePanel *panel = wheels->panels()[1];
    const QString zone = QStringLiteral("/send/1/color/grade/midtones");
    EXPECT_EQ(panel->contrastKnob()->binding().oscAddress(), zone + "/contrast");
    EXPECT_EQ(panel->saturationKnob()->binding().oscAddress(), zone + "/saturation");

    // Off neutral: the balance and lift by hand, the knobs as their owner would.
    ColorWheelArc *arc = panel->wheel()->wheel();
    const double side = arc->width();
    QTest::mouseClick(arc, Qt::LeftButton, {}, QPointF(side * 0.75, side * 0.35).toPoint());
    QTest::mouseClick(arc, Qt::LeftButton, {}, QPointF(3, side / 2).toPoint()); // arc, left: lift -2/3
    panel->contrastKnob()->setValue(0.8, true, true);
    panel->saturationKnob()->setValue(0.2, true, true);
    const struct {
        const char *leaf;
        double neutral;
    } leaves[] = {{"shift_x", 0}, {"shift_y", 0}, {"lift", 0}, {"contrast", 0.5}, {"saturation", 0.5}};
    ASSERT_TRUE(waitUntil([&] {
        for (const auto &l : leaves) {
            const auto v = numberAt(device, zone + "/" + l.leaf);
            if (!v || *v == l.neutral)
                return false;
        }
        return true;
    }));

    QTest::mouseClick(panel->resetButton(), Qt::LeftButton);
    EXPECT_EQ(arc->wheelX(), 0);
    EXPECT_EQ(arc->wheelY(), 0);
    EXPECT_EQ(panel->wheel()->lift(), 0);
    EXPECT_EQ(panel->contrastKnob()->value(), 0.5);
    EXPECT_EQ(panel->saturationKnob()->value(), 0.5);
    ASSERT_TRUE(roundTrip(context.network(), registry));
    for (const auto &l : leaves)
        EXPECT_EQ(numberAt(device, zone + "/" + l.leaf), l.neutral) << l.leaf;
    EXPECT_FALSE(device.value("/send/1/color/grade/shadows/shift_x")) << "other zones are left alone";
}

TEST_F(GradeWheelsTest, PanelsShareTheWidthAndEachWheelTakesWhatItsKnobsLeave)
{
    GradeWheels wheels;
    provideBindingContext(&wheels, {&registry, nullptr});
    // Three 200-wide panels; each knob box is (16 + 100) x 1.5 = 174 high under a 28 px title row.
    wheels.resize(3 * 200 + 2 * GradeWheels::kPanelGapPx, 350);
    wheels.show();
    const QStringList titles{"SHADOWS", "MIDTONES", "HIGHLIGHTS"};
    for (int i = 0; i < 3; ++i) {
        GradeZonePanel *panel = wheels.panels()[i];
        ASSERT_TRUE(waitUntil([&] { return panel->width() == 200 && panel->wheel()->width() == 148; }))
            << i << ": " << panel->width() << " wide, wheel " << panel->wheel()->width();
        EXPECT_EQ(panel->findChild<OpticalLeftText *>()->text(), titles[i]);
        EXPECT_EQ(panel->wheel()->geometry(), QRect(26, 28, 148, 148));
        EXPECT_EQ(panel->resetButton()->geometry().right(), 199) << "at the right of the title row";
        const QPoint contrastAt = panel->contrastKnob()->mapTo(panel, QPoint());
        const QPoint saturationAt = panel->saturationKnob()->mapTo(panel, QPoint());
        EXPECT_EQ(panel->contrastKnob()->knob()->props().size, 100);
        EXPECT_EQ(contrastAt, QPoint(0, 176)) << "top left of the knob box";
        EXPECT_EQ(saturationAt.x() + panel->saturationKnob()->width(), 200) << "right of the knob box";
        EXPECT_EQ(saturationAt.y() + panel->saturationKnob()->height(), 350) << "bottom of the knob box";
    }
    EXPECT_EQ(wheels.panels()[0]->heightForWidth(200), 28 + 200 + 174) << "unbounded: the wheel is as wide as the panel";
}

TEST_F(GradeWheelsTest, EveryListenerTheWheelsRegisterGoesWithThem)
{
    const qsizetype before = listenerCount(registry);
    auto *grade = place(new GradeWheels, {"send/1"});
    auto *csc = place(new CscWheels, {"dac/1"});
    // Per zone: the wheel's balance and lift, and the two knobs; the matrix's nine coefficients.
    EXPECT_EQ(listenerCount(registry), before + 3 * (3 + 2) + 9);
    QStringList followed;
    for (const auto &param : registry.allParams()) {
        if (param->hasListeners())
            followed.append(param->address);
    }

    delete grade;
    delete csc;
    EXPECT_EQ(listenerCount(registry), before);
    // A listener left behind would be called on a deleted wheel here (ASan reports it).
    for (const QString &address : followed)
        registry.dispatch(address, {0.25});
}
