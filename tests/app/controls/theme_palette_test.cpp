// The palette's helpers: hex values unpacked in Qt's own byte order, and colours written into style
// sheets so that the widget ends up with exactly the palette's colour, translucent ones included.

#include "controls/theme_palette.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(ThemePalette, HexValuesUnpackLikeQtDoes)
{
    EXPECT_EQ(theme::rgb(0xF0B830).rgba(), 0xFFF0B830u);
    EXPECT_EQ(theme::argb(0xB8101013).rgba(), 0xB8101013u);
    EXPECT_EQ(theme::argb(0x00FFFFFF).alpha(), 0);
}

TEST(ThemePalette, StyleSheetColoursReachTheWidget)
{
    const QColor cases[] = {theme::textMuted, theme::accent, theme::withAlpha(theme::accent, 120),
                            theme::withAlpha(Qt::white, 20)};
    for (const QColor &colour : cases) {
        QLabel label;
        label.setStyleSheet(theme::colorRule(colour));
        label.ensurePolished();
        EXPECT_EQ(label.palette().color(QPalette::WindowText).rgba(), colour.rgba()) << qPrintable(theme::css(colour));
    }
}
