// OklchColorPicker with real mouse events on its wheel, and rendered into images of ratio 1 and 2.

#include "colour/oklch_color_picker.h"

#include "colour/color_wheel_arc.h"
#include "colour/picker_mapping.h"
#include "colour/wheel_images.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kSize = 200;       // centre (100, 100); disc radius 89
constexpr int kDiscOffset = 11;  // the disc's top-left corner, in logical pixels
constexpr int kDiscSize = 178;

QColor spied(const QSignalSpy &spy) { return spy.last().at(0).value<QColor>(); }

QImage render(QWidget &widget, qreal ratio)
{
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(40, 40, 44));
    widget.render(&image, {}, {}, QWidget::DrawChildren); // over the fill, not the window background
    return image;
}

} // namespace

TEST(OklchColorPicker, StartsAtItsColourAndReportsTheColourUnderThePointer)
{
    const QColor start(180, 90, 60);
    OklchColorPicker picker(start, kSize);
    const PickerPoint at = colourToWheel(start);
    EXPECT_DOUBLE_EQ(picker.wheel()->wheelX(), at.x);
    EXPECT_DOUBLE_EQ(picker.wheel()->wheelY(), at.y);
    EXPECT_DOUBLE_EQ(picker.wheel()->arcValue(), at.L);
    EXPECT_EQ(picker.currentColor(), wheelToColour(at.x, at.y, at.L));
    QSignalSpy spy(&picker, &OklchColorPicker::colorChanged);

    // The rim to the right is hue 0 at full chroma; the top of the arc is lightness 0.5.
    QTest::mouseClick(picker.wheel(), Qt::LeftButton, {}, {189, 100});
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spied(spy), wheelToColour(1, 0, at.L));
    QTest::mouseClick(picker.wheel(), Qt::LeftButton, {}, {100, 5});
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spied(spy), wheelToColour(1, 0, 0.5));
    EXPECT_EQ(picker.currentColor(), spied(spy));

    // A double click reports the starting colour again (once per callback: wheel, arc, double tap).
    QTest::mouseDClick(picker.wheel(), Qt::LeftButton, {}, {150, 150});
    QTest::mouseRelease(picker.wheel(), Qt::LeftButton, {}, {150, 150});
    ASSERT_EQ(spy.count(), 5);
    EXPECT_EQ(spied(spy), wheelToColour(at.x, at.y, at.L));
}

TEST(OklchColorPicker, SetColorDuringADragDoesNotMoveTheIndicatorButAfterTheDragItDoes)
{
    OklchColorPicker picker(QColor(128, 128, 128), kSize);
    QTest::mousePress(picker.wheel(), Qt::LeftButton, {}, {60, 100});
    ASSERT_TRUE(picker.isDragging());
    const double x = picker.wheel()->wheelX();
    const QColor dragged = picker.currentColor();

    picker.setColor(QColor(20, 200, 90));
    EXPECT_EQ(picker.wheel()->wheelX(), x);
    EXPECT_EQ(picker.currentColor(), dragged);

    QTest::mouseRelease(picker.wheel(), Qt::LeftButton, {}, {60, 100});
    picker.setColor(QColor(20, 200, 90));
    const PickerPoint at = colourToWheel(QColor(20, 200, 90));
    EXPECT_DOUBLE_EQ(picker.wheel()->wheelX(), at.x);
    EXPECT_DOUBLE_EQ(picker.wheel()->wheelY(), at.y);
    EXPECT_DOUBLE_EQ(picker.wheel()->arcValue(), at.L);
    // Within one 8-bit level of what was set: the wheel holds the colour, not a rounded copy of it.
    const QColor shown = picker.currentColor();
    EXPECT_NEAR(shown.red(), 20, 1);
    EXPECT_NEAR(shown.green(), 200, 1);
    EXPECT_NEAR(shown.blue(), 90, 1);
}

TEST(OklchColorPicker, ColoursAtOrBeyondTheGamutOfTheirLightnessSitOnTheRim)
{
    // The primaries and secondaries have the most chroma their lightness allows, and extended-RGB
    // values past 0..1 are beyond it. The gamut search admits a sliver of slack, so "on the rim"
    // is within a quarter of a pixel of it, and never outside it.
    const QColor rim[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0),
                          QColor(0, 255, 255), QColor(255, 0, 255), QColor::fromRgbF(1.4f, -0.2f, 0.1f)};
    OklchColorPicker picker(Qt::gray, kSize);
    for (const QColor &c : rim) {
        picker.setColor(c);
        const auto state = picker.wheel()->paintState();
        const QPointF offset = state.indicatorCentre() - state.centre;
        const double distance = std::hypot(offset.x(), offset.y());
        EXPECT_GT(distance, state.wheelRadius - 0.25) << c.name().toStdString();
        EXPECT_LE(distance, state.wheelRadius + 1e-9) << c.name().toStdString();
    }
    picker.setColor(QColor(128, 128, 128));
    EXPECT_NEAR(std::hypot(picker.wheel()->wheelX(), picker.wheel()->wheelY()), 0.0, 1e-3) << "grey is the centre";
}

TEST(OklchColorPicker, PaintsItsDiscAtThePixelRatioOfTheImageItIsRenderedInto)
{
    OklchColorPicker picker(QColor(128, 128, 128), kSize);
    const double L = picker.wheel()->arcValue();
    QDir().mkpath(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots"));

    for (const qreal ratio : {1.0, 2.0}) {
        const QImage shot = render(picker, ratio);
        // For a person to look at: build-*/tests/screenshots/oklch_color_picker@<ratio>x.png
        EXPECT_TRUE(shot.save(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots/oklch_color_picker@%1x.png").arg(ratio)));

        // Away from the crosshair and indicator the disc is blitted one to one: every physical
        // pixel is the disc's own, not a scaled copy of a coarser one.
        const QImage disc = oklchWheelImage(kDiscSize, L, ratio);
        const int physical = int(kDiscSize * ratio);
        for (const double f : {0.2, 0.3, 0.5, 0.7, 0.8}) {
            for (const double g : {0.2, 0.75}) {
                const int j = int(physical * f);
                const int i = int(physical * g);
                const QPoint inShot(int(kDiscOffset * ratio) + j, int(kDiscOffset * ratio) + i);
                EXPECT_EQ(shot.pixel(inShot), disc.pixel(j, i)) << ratio << " " << f << " " << g;
            }
        }
    }

    // A repaint at an unchanged ratio and lightness reuses the disc.
    const int made = picker.discGenerations();
    render(picker, 2.0);
    EXPECT_EQ(picker.discGenerations(), made);
}
