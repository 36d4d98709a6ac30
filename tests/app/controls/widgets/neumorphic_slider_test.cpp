// The slider jumps to the pointer, follows movement relative to the travel, restores its default on
// a double click and listens to one pointer only.

#include "controls/widgets/neumorphic_slider.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Owns the slider through Qt parenting, so it is destroyed with the window; only the touch test
// calls show(), while the mouse tests send events to a window that was never shown.
struct SliderWindow {
    QWidget window;
    NeumorphicSlider *slider = new NeumorphicSlider(&window);

    void show()
    {
        window.resize(400, 300);
        window.show();
        // An ASSERT here ends only show() itself, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

TEST(NeumorphicSlider, HorizontalPressJumpsThenDragAddsDeltaOverTravel)
{
    SliderWindow w;
    // A length of 236 with a 36 px thumb leaves 200 px of travel, and a press maps x to (x − 18) /
    // 200 of the range, so x = 118 gives 0.5.
    w.slider->setLength(236);
    w.slider->setThumbLength(36);
    w.slider->setMaximum(1);
    QSignalSpy changed(w.slider, &NeumorphicSlider::changed);
    const int y = w.slider->height() / 2;

    QTest::mousePress(w.slider, Qt::LeftButton, {}, QPoint(118, y));
    EXPECT_DOUBLE_EQ(w.slider->value(), 0.5);
    // A drag adds the move over the travel: 50 px adds 50 / 200 = 0.25.
    QTest::mouseMove(w.slider, QPoint(168, y));
    EXPECT_DOUBLE_EQ(w.slider->value(), 0.75);
    QTest::mouseMove(w.slider, QPoint(218, y));
    EXPECT_DOUBLE_EQ(w.slider->value(), 1.0) << "clamped at the maximum";
    // x = 230 would give 1.06, which clamps to the same 1.0, so the three reports are the press
    // and the first two moves.
    QTest::mouseMove(w.slider, QPoint(230, y));
    QTest::mouseRelease(w.slider, Qt::LeftButton, {}, QPoint(230, y));
    ASSERT_EQ(changed.count(), 3) << "no report when the clamped value does not change";
    EXPECT_DOUBLE_EQ(changed.last().at(0).toDouble(), 1.0);

    // Pressing at either end clamps to the travel.
    QTest::mousePress(w.slider, Qt::LeftButton, {}, QPoint(2, y));
    // (2 − 18) / 200 falls below zero, so the value clamps to the minimum.
    EXPECT_DOUBLE_EQ(w.slider->value(), 0.0);
    QTest::mouseRelease(w.slider, Qt::LeftButton, {}, QPoint(2, y));
}

TEST(NeumorphicSlider, VerticalGrowsUpward)
{
    SliderWindow w;
    w.slider->setAxis(SliderAxis::vertical);
    w.slider->setThumbLength(24);
    w.slider->setMaximum(100);
    // The asserted travel fixes the scale below: each pixel is 100 / 176 of the range, with half
    // the thumb, 12 px, taken off the pointer.
    ASSERT_DOUBLE_EQ(w.slider->travel(), 176);
    const int x = w.slider->width() / 2;

    QTest::mousePress(w.slider, Qt::LeftButton, {}, QPoint(x, 100)); // p = 88: the middle
    EXPECT_DOUBLE_EQ(w.slider->value(), 50);
    QTest::mouseMove(w.slider, QPoint(x, 80));
    EXPECT_NEAR(w.slider->value(), 50 + 20.0 / 176 * 100, 1e-9);
    QTest::mouseRelease(w.slider, Qt::LeftButton, {}, QPoint(x, 80));

    // y = 0 lies 12 px before the start of the travel, which clamps to the top end.
    QTest::mousePress(w.slider, Qt::LeftButton, {}, QPoint(x, 0));
    EXPECT_DOUBLE_EQ(w.slider->value(), 100) << "the top is the maximum";
    QTest::mouseRelease(w.slider, Qt::LeftButton, {}, QPoint(x, 0));
}

TEST(NeumorphicSlider, KeepsItsOwnValueWhileHeldAndDoubleClickRestoresTheDefault)
{
    SliderWindow w;
    w.slider->setLength(236);
    w.slider->setThumbLength(36);
    w.slider->setMaximum(1);
    w.slider->setDefaultValue(0.25);
    const int y = w.slider->height() / 2;

    QTest::mousePress(w.slider, Qt::LeftButton, {}, QPoint(118, y));
    w.slider->setValue(0.9); // a report arriving mid-drag
    // The dragged 0.5 wins over the outside value while the pointer is held; the same call after
    // the release takes effect.
    EXPECT_DOUBLE_EQ(w.slider->value(), 0.5);
    QTest::mouseRelease(w.slider, Qt::LeftButton, {}, QPoint(118, y));
    w.slider->setValue(0.9);
    EXPECT_DOUBLE_EQ(w.slider->value(), 0.9);

    w.slider->setValue(0.25);
    QSignalSpy changed(w.slider, &NeumorphicSlider::changed);
    // A jump to x = 200 would give (200 − 18) / 200 = 0.91, so ending at 0.25 shows the default
    // was restored, and because the value was already 0.25 the report shows it is sent even when
    // nothing changed.
    QTest::mouseDClick(w.slider, Qt::LeftButton, {}, QPoint(200, y));
    QTest::mouseRelease(w.slider, Qt::LeftButton, {}, QPoint(200, y));
    EXPECT_DOUBLE_EQ(w.slider->value(), 0.25);
    ASSERT_FALSE(changed.isEmpty()) << "a double tap always reports";
    EXPECT_DOUBLE_EQ(changed.last().at(0).toDouble(), 0.25);
    // The trailing release leaves no drag behind.
    EXPECT_FALSE(w.slider->isDragging());
}

TEST(NeumorphicSlider, FollowsTheFirstTouchAndIgnoresASecond)
{
    SliderWindow w;
    w.slider->setLength(236);
    w.slider->setThumbLength(36);
    w.slider->setMaximum(1);
    w.show();
    std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    const int y = w.slider->height() / 2;

    QTest::touchEvent(w.slider, device.get()).press(1, QPoint(118, y));
    EXPECT_DOUBLE_EQ(w.slider->value(), 0.5);
    // The second finger lands where a jump would give (20 − 18) / 200 = 0.01.
    QTest::touchEvent(w.slider, device.get()).stationary(1).press(2, QPoint(20, y));
    QTest::touchEvent(w.slider, device.get()).stationary(1).move(2, QPoint(60, y));
    EXPECT_DOUBLE_EQ(w.slider->value(), 0.5) << "the second finger neither jumps nor drags";
    // Only the first finger's 20 px move counts: 0.5 + 20 / 200 = 0.6.
    QTest::touchEvent(w.slider, device.get()).move(1, QPoint(138, y)).release(2, QPoint(60, y));
    EXPECT_DOUBLE_EQ(w.slider->value(), 0.6);
    QTest::touchEvent(w.slider, device.get()).release(1, QPoint(138, y));
    EXPECT_FALSE(w.slider->isDragging());
}
