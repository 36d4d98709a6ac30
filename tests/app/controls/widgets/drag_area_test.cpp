// The drag area tells a tap from a drag by an 18-px threshold and reports positions in the area and
// in its window.

#include "controls/widgets/drag_area.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One spy per signal, created with the window. The area sits at (40, 30), so each window position
// is the area position plus (40, 30).
struct AreaWindow {
    QWidget window;
    DragArea *area = new DragArea(&window);
    QSignalSpy down{area, &DragArea::down};
    QSignalSpy start{area, &DragArea::dragStart};
    QSignalSpy update{area, &DragArea::dragUpdate};
    QSignalSpy end{area, &DragArea::dragEnd};
    QSignalSpy tap{area, &DragArea::tap};

    AreaWindow()
    {
        window.resize(400, 300);
        area->setGeometry(40, 30, 200, 200);
    }
};

} // namespace

TEST(DragArea, SmallMovementIsATap)
{
    AreaWindow w;
    QTest::mousePress(w.area, Qt::LeftButton, {}, QPoint(50, 50));
    // A move of (12, 12) is √288 ≈ 16.97 px, under the threshold.
    QTest::mouseMove(w.area, QPoint(62, 62)); // 17 px away
    QTest::mouseRelease(w.area, Qt::LeftButton, {}, QPoint(62, 62));
    EXPECT_EQ(w.down.count(), 1);
    EXPECT_EQ(w.start.count(), 0);
    EXPECT_EQ(w.end.count(), 0);
    ASSERT_EQ(w.tap.count(), 1);
    // A tap reports the area position first, then the window position: (62 + 40, 62 + 30).
    EXPECT_EQ(w.tap.at(0).at(0).toPointF(), QPointF(62, 62));
    EXPECT_EQ(w.tap.at(0).at(1).toPointF(), QPointF(102, 92));
}

TEST(DragArea, DragStartsPastTheThresholdWithTheDownPosition)
{
    AreaWindow w;
    QTest::mousePress(w.area, Qt::LeftButton, {}, QPoint(50, 50));
    // A distance of exactly 18 px does not yet pass the threshold; 19 px does.
    QTest::mouseMove(w.area, QPoint(50, 68)); // exactly 18: not yet
    EXPECT_EQ(w.start.count(), 0);
    QTest::mouseMove(w.area, QPoint(50, 69));
    ASSERT_EQ(w.start.count(), 1);
    // The start signal reports the press point, (50, 50) in the area and (90, 80) in the window,
    // not the point where the threshold was crossed.
    EXPECT_EQ(w.start.at(0).at(0).toPointF(), QPointF(50, 50));
    EXPECT_EQ(w.start.at(0).at(1).toPointF(), QPointF(90, 80));
    EXPECT_EQ(w.update.count(), 1) << "the move that starts the drag is also an update";
    QTest::mouseMove(w.area, QPoint(80, 90));
    EXPECT_EQ(w.update.count(), 2);
    EXPECT_EQ(w.update.at(1).at(0).toPointF(), QPointF(80, 90));
    QTest::mouseRelease(w.area, Qt::LeftButton, {}, QPoint(80, 90));
    EXPECT_EQ(w.end.count(), 1);
    EXPECT_EQ(w.tap.count(), 0);
}

TEST(DragArea, CancelEndsADragButNotATap)
{
    AreaWindow w;
    QTest::mousePress(w.area, Qt::LeftButton, {}, QPoint(50, 50));
    // A cancel before any drag emits neither an end nor a tap.
    w.area->cancel();
    EXPECT_EQ(w.end.count(), 0);
    EXPECT_EQ(w.tap.count(), 0);

    QTest::mousePress(w.area, Qt::LeftButton, {}, QPoint(50, 50));
    // A 50-px move starts a drag, so this cancel does report its end.
    QTest::mouseMove(w.area, QPoint(100, 50));
    w.area->cancel();
    EXPECT_EQ(w.end.count(), 1);
    QTest::mouseRelease(w.area, Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(w.end.count(), 1) << "a release after the cancel reports nothing";
    EXPECT_EQ(w.tap.count(), 0);
}
