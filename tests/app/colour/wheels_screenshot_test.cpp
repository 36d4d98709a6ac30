// Pictures of the wheel controls for a person to look at (under build-*/tests/screenshots/): the
// three grade zones off neutral, and the matrix wheels with a column of controls under each.

#include "app/binding/bound_fixture.h"

#include "binding/osc_rotary_knob.h"
#include "colour/csc_wheels.h"
#include "colour/grade_wheels.h"
#include "controls/theme_palette.h"
#include "support/screenshots.h"

#include <QVBoxLayout>

using WheelsScreenshot = BoundFixture;

namespace {

// A window-coloured backdrop, as the card under the controls would be.
QWidget *backdrop(QWidget *content, QSize size)
{
    // The frame is returned unowned and becomes owned by whatever it is placed in.
    auto *frame = new QWidget;
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, theme::surface);
    frame->setPalette(palette);
    // Without auto-fill, the Window colour set in the palette would not be painted behind the
    // content, and the picture would show no card surface.
    frame->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(frame);
    // These 16 px margins on each side are why the grade backdrop's width adds 32.
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(content);
    // A fixed size makes the saved pictures the same size whatever the content's hints are.
    frame->setFixedSize(size);
    return frame;
}

// The knob has no address of its own; it gets one from the OscPathSegment it is wrapped in below.
OscRotaryKnob *columnKnob(const QString &label, double value)
{
    RotaryKnobProps p;
    p.label = label;
    p.value = value;
    p.size = 56;
    return new OscRotaryKnob(p);
}

} // namespace

TEST_F(WheelsScreenshot, GradeZonesAndMatrixWheels)
{
    auto *grade = new GradeWheels;
    // The width is three 220 px panels, the two gaps between them and 32 for the backdrop's
    // margins. Placing the frame under send/1 puts the grade addresses below /send/1/color/grade/.
    QWidget *gradeFrame = place(backdrop(grade, {3 * 220 + 2 * GradeWheels::kPanelGapPx + 32, 460}), {"send/1"});
    const QString base = QStringLiteral("/send/1/color/grade/");
    const struct {
        const char *address;
        double value;
    } values[] = {
        {"shadows/shift_x", -0.35}, {"shadows/shift_y", 0.25}, {"shadows/lift", -0.6}, {"shadows/contrast", 0.62},
        {"highlights/shift_x", 0.45}, {"highlights/shift_y", -0.3}, {"highlights/lift", 0.7},
        {"highlights/saturation", 0.3},
    };
    for (const auto &v : values) {
        // Each value goes through the registry as an incoming message would, after its address is
        // registered, so the zones are drawn off neutral.
        registry.registerAddress(base + v.address);
        registry.dispatch(base + v.address, {v.value});
    }

    std::array<QWidget *, 3> columns{};
    // There is one column per channel, in this order, and each column's two knobs sit in the
    // segments csm/mult_<channel> and csm/shift_<channel>.
    const char *channels[] = {"cr", "gy", "cb"};
    for (int i = 0; i < 3; ++i) {
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new OscPathSegment(QStringLiteral("csm/mult_%1").arg(channels[i]), columnKnob("Mult", 0.5)),
                          0, Qt::AlignHCenter);
        layout->addWidget(new OscPathSegment(QStringLiteral("csm/shift_%1").arg(channels[i]), columnKnob("Shift", 0.2)),
                          0, Qt::AlignHCenter);
        columns[i] = column;
    }
    auto *csc = new CscWheels(columns);
    // The matrix wheels are placed under dac/1, so the three dispatches below address /dac/1/csc/.
    QWidget *cscFrame = place(backdrop(csc, {400, 330}), {"dac/1"});
    registry.dispatch("/dac/1/csc/r2g", {0.35});
    registry.dispatch("/dac/1/csc/b2b", {1.6});
    registry.dispatch("/dac/1/csc/g2r", {-0.4});

    // Each frame is saved at pixel ratio 1 and 2, with the integer ratio in the file name, for
    // example csc_wheels_dpr2.png.
    for (qreal ratio : {1.0, 2.0}) {
        EXPECT_TRUE(renderAt(*gradeFrame, ratio).save(screenshotPath(QStringLiteral("grade_wheels_dpr%1.png").arg(int(ratio)))));
        EXPECT_TRUE(renderAt(*cscFrame, ratio).save(screenshotPath(QStringLiteral("csc_wheels_dpr%1.png").arg(int(ratio)))));
    }
}
