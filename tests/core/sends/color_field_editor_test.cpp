// Placing, picking and editing colour points: hues follow the counter, a press picks the point made
// last, the first point announces itself once, and every change bakes the cells.

#include "sends/color_field_editor.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Presses are in pixels of this frame and are stored normalised: x 320 gives 0.5, and y 400 clamps
// to 1.
const QSizeF kFrame(640, 360);

// A default ColorFieldCells is the all-unity field, the same as the one a cleared editor leaves.
bool allUnity(const ColorFieldCells &cells) { return cells == ColorFieldCells(); }

} // namespace

TEST(ColorFieldEditor, NewPointsTakeTheNextHue)
{
    ColorFieldEditor editor;
    // Presses 60 px apart are never within reach of an earlier point, so each one adds a point.
    for (int k = 0; k < 9; ++k)
        editor.press(QPointF(20 + 60 * k, 100), kFrame);
    ASSERT_EQ(editor.points().size(), 9u);
    // Hues step by 47 degrees and wrap at 360: the ninth is 8 × 47 = 376, which is 16.
    const double expected[] = {0, 47, 94, 141, 188, 235, 282, 329, 16};
    for (size_t k = 0; k < 9; ++k)
        EXPECT_DOUBLE_EQ(editor.points()[k].hue, expected[k]) << "point " << k;
    EXPECT_EQ(editor.points()[1].rgb, hueRgb(47));
    // A press that makes a point also selects it, so the last of nine is index 8.
    EXPECT_EQ(editor.selected(), 8);
}

TEST(ColorFieldEditor, PressPicksTheTopmostPointWithinReach)
{
    ColorFieldEditor editor;
    editor.press(QPointF(100, 100), kFrame);
    editor.press(QPointF(120, 100), kFrame);
    ASSERT_EQ(editor.points().size(), 2u);

    // (110,105) is √125 ≈ 11.2 px from both points, so the later-made point wins the tie.
    editor.press(QPointF(110, 105), kFrame); // within 14 px of both: the later one
    EXPECT_EQ(editor.selected(), 1);
    EXPECT_EQ(editor.points().size(), 2u);
    // 10 px from the first point and 30 px from the second.
    editor.press(QPointF(90, 100), kFrame); // only the first is within reach
    EXPECT_EQ(editor.selected(), 0);
    // At a distance of exactly 14 px no point is picked, so a third point is made and selected.
    editor.press(QPointF(100, 114), kFrame); // exactly 14 px away is out of reach
    EXPECT_EQ(editor.points().size(), 3u);
    EXPECT_EQ(editor.selected(), 2);
}

TEST(ColorFieldEditor, PointsStayInsideTheFrame)
{
    ColorFieldEditor editor;
    editor.press(QPointF(-50, 400), kFrame);
    EXPECT_EQ(editor.points()[0].x, 0);
    EXPECT_EQ(editor.points()[0].y, 1);
    // The drag moves the selected point: 320 / 640 = 0.5, and y −10 clamps to 0.
    editor.drag(QPointF(320, -10), kFrame);
    EXPECT_EQ(editor.points()[0].x, 0.5);
    EXPECT_EQ(editor.points()[0].y, 0);

    // A zero-sized frame adds no point.
    editor.press(QPointF(10, 10), QSizeF(0, 0)); // a frame not laid out yet takes nothing
    EXPECT_EQ(editor.points().size(), 1u);
}

TEST(ColorFieldEditor, AnnouncesTheFirstPointOfAnEmptyField)
{
    ColorFieldEditor editor;
    QSignalSpy first(&editor, &ColorFieldEditor::firstPointPlaced);
    editor.press(QPointF(100, 100), kFrame);
    editor.press(QPointF(300, 100), kFrame);
    // Picking an existing point does not announce. After clear() the empty field announces again.
    editor.press(QPointF(100, 100), kFrame); // picks
    EXPECT_EQ(first.count(), 1);
    editor.clear();
    editor.press(QPointF(100, 100), kFrame);
    EXPECT_EQ(first.count(), 2);
}

TEST(ColorFieldEditor, EveryChangeBakesAndMarksTheCellsDirtyOnce)
{
    ColorFieldEditor editor;
    // takeDirty reports the flag and resets it, so a second call is false until the next change.
    EXPECT_FALSE(editor.takeDirty());
    editor.press(QPointF(320, 180), kFrame);
    EXPECT_FALSE(allUnity(editor.cells()));
    EXPECT_TRUE(editor.takeDirty());
    EXPECT_FALSE(editor.takeDirty());

    const ColorFieldCells before = editor.cells();
    // Changing the mode rebakes the cells even though no point moved.
    editor.setMode(ColorFieldMode::fill);
    EXPECT_EQ(editor.mode(), ColorFieldMode::fill);
    EXPECT_NE(editor.cells(), before);
    EXPECT_TRUE(editor.takeDirty());

    editor.clear();
    EXPECT_TRUE(editor.points().empty());
    EXPECT_FALSE(editor.selected());
    EXPECT_TRUE(allUnity(editor.cells()));
    EXPECT_TRUE(editor.takeDirty());
}

TEST(ColorFieldEditor, InspectorEditsTheSelectedPointWithinItsRanges)
{
    ColorFieldEditor editor;
    // With no selection the inspector setters change nothing and leave the cells clean.
    editor.setSelectedHue(90); // nothing selected: nothing happens
    EXPECT_FALSE(editor.takeDirty());

    editor.press(QPointF(100, 100), kFrame);
    editor.press(QPointF(500, 300), kFrame);
    // Pressing on the first point again selects it before it is edited.
    editor.press(QPointF(100, 100), kFrame);
    editor.setSelectedHue(240);
    // The amount clamps to at most 1. The falloff clamps to the range 0.05 to 0.9, as the next
    // lines show.
    editor.setSelectedAmount(1.5);
    editor.setSelectedFalloff(0.01);
    const UcPoint &p = editor.points()[0];
    EXPECT_EQ(p.hue, 240);
    EXPECT_EQ(p.rgb, hueRgb(240));
    EXPECT_EQ(p.amount, 1);
    EXPECT_EQ(p.falloff, 0.05);
    editor.setSelectedFalloff(2);
    EXPECT_EQ(editor.points()[0].falloff, 0.9);

    // Deleting point 0 leaves the second point (hue 47) and clears the selection.
    editor.deleteSelected();
    ASSERT_EQ(editor.points().size(), 1u);
    EXPECT_EQ(editor.points()[0].hue, 47);
    EXPECT_FALSE(editor.selected());
}
