// The shared selection notifies only on a real change: the text page and the sprite panel both
// answer a notification by selecting, so a notification without change would ping-pong.

#include "sends/shape_selection.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ShapeSelection, NotifiesOnlyWhenSomethingChanged)
{
    ShapeSelection selection;
    QSignalSpy spy(&selection, &ShapeSelection::changed);

    selection.select(ShapeSel::none, 1);
    selection.setHasText(2, false);
    selection.setHasSprite(9, true); // no such region
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(selection.hasSprite(9));

    selection.select(ShapeSel::text, 3);
    selection.select(ShapeSel::text, 3);
    selection.setHasSprite(4, true);
    selection.setHasSprite(4, true);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(selection.kind(), ShapeSel::text);
    EXPECT_EQ(selection.index(), 3);
    EXPECT_TRUE(selection.hasSprite(4));
    EXPECT_FALSE(selection.hasText(4));
}
