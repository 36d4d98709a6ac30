// The dialog card: its panel, border and shadow painted sharp at the paint device's pixel ratio.

#include "controls/grid/card.h"
#include "controls/theme_palette.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(Card, PaintsPanelAndShadowAtTheImagesPixelRatio)
{
    Card card;
    card.resize(300, 200);
    const QRectF panel = card.panelRect();
    ASSERT_FALSE(panel.isEmpty());
    const int room = card.shadowRoom();
    EXPECT_EQ(card.contentsMargins() - QMargins(room, room, room, room), QMargins(28, 26, 28, 24));

    QImage image(card.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    card.render(&image, {}, {}, QWidget::DrawChildren);

    const QPoint centre = (panel.center() * 2).toPoint();
    EXPECT_EQ(image.pixel(centre), theme::cardFace.rgba());
    // The shadow falls below the panel more than above it.
    const int x = centre.x();
    const int below = qAlpha(image.pixel(x, int(panel.bottom() * 2) + 8));
    const int above = qAlpha(image.pixel(x, int(panel.top() * 2) - 8));
    EXPECT_GT(below, above);
    EXPECT_GT(below, 40);
    // The border is lighter than the face, drawn in device pixels, not a blurred logical pixel.
    const QRgb edge = image.pixel(x, int(panel.top() * 2));
    EXPECT_GT(qRed(edge), 0x1E);
}
