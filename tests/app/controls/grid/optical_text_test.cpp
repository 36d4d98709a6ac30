// Optical alignment of text, checked on painted pixels: the first glyph's ink at the left edge, ink
// centred despite trailing letter spacing, capitals filling a cap-height box. The bearings come from
// the shipped face, so these hold for whatever glyph shapes it has.

#include "controls/app_fonts.h"
#include "controls/grid/cap_centered_text.h"
#include "controls/grid/font_metrics.h"
#include "controls/grid/optical_center_text.h"
#include "controls/grid/optical_left_text.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Columns and rows holding ink (alpha above half) in an image painted on transparency.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
};

Ink inkOf(const QImage &image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < 128)
                continue;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = ink.top < 0 ? y : ink.top;
            ink.bottom = y;
        }
    }
    return ink;
}

QImage rendered(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

TextStyle style(qreal size, qreal spacing = 0)
{
    return {.size = size, .color = Qt::white, .letterSpacing = spacing};
}

} // namespace

TEST(LeftBearing, ZeroWithoutTextOrForOtherFaces)
{
    EXPECT_EQ(FontMetrics::leftBearing("", style(40)), 0);
    TextStyle mono = style(40);
    mono.mono = true;
    EXPECT_EQ(FontMetrics::leftBearing("H", mono), 0);
    EXPECT_EQ(FontMetrics::leftBearing("H", app_fonts::mono(40)), 0);
    EXPECT_GT(FontMetrics::leftBearing("H", style(40)), 1.0) << "a straight stem stands clear of the pen";
    EXPECT_NEAR(FontMetrics::leftBearing("H", style(80)), 2 * FontMetrics::leftBearing("H", style(40)), 0.2)
        << "bearings scale with the size";
    EXPECT_EQ(FontMetrics::leftBearing("Hx", style(40)), FontMetrics::leftBearing("H", style(40)))
        << "only the first glyph counts";
}

TEST(OpticalLeftText, FirstGlyphInkStartsAtTheEdge)
{
    for (const char *text : {"H", "Output", "1080", "Analog", "jitter", "Wide"}) {
        OpticalLeftText label(text, style(48));
        label.resize(label.sizeHint() + QSize(10, 0));
        const Ink ink = inkOf(rendered(label));
        EXPECT_GE(ink.left, 0) << text;
        EXPECT_LE(ink.left, 1) << text;
    }
    // The same text drawn plainly starts its ink one bearing in, which is what is being removed.
    QImage plain(200, 80, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::transparent);
    {
        QPainter p(&plain);
        p.setFont(style(48).font());
        p.setPen(Qt::white);
        p.drawText(QPointF(0, 60), "H");
    }
    EXPECT_NEAR(inkOf(plain).left, FontMetrics::leftBearing("H", style(48)), 1.0);
}

TEST(OpticalCenterText, InkIsCentredDespiteTrailingLetterSpacing)
{
    OpticalCenterText label("HIH", style(40, 16));
    label.resize(300, 50);
    const Ink ink = inkOf(rendered(label));
    ASSERT_GE(ink.left, 0);
    const int leftRoom = ink.left;
    const int rightRoom = label.width() - 1 - ink.right;
    EXPECT_LE(std::abs(leftRoom - rightRoom), 2) << leftRoom << " vs " << rightRoom;
}

TEST(OpticalCenterText, CutsWithAnEllipsisWhenNarrow)
{
    OpticalCenterText label("A RATHER LONG PANEL TITLE", style(14));
    label.resize(400, 20);
    EXPECT_EQ(label.shownText(), "A RATHER LONG PANEL TITLE");
    label.resize(80, 20);
    const QString shown = label.shownText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)) || shown.endsWith("...")) << qPrintable(shown);
    EXPECT_TRUE(QString("A RATHER LONG PANEL TITLE").startsWith(shown.left(shown.size() - 3)));
}

TEST(CapCenteredText, CapitalsFillTheBoxWithTheBaselineOnItsBottom)
{
    CapCenteredText label("HELLO", style(60));
    EXPECT_EQ(label.sizeHint().height(), 42); // 0.69 x 60, rounded up
    label.resize(label.sizeHint());
    const Ink ink = inkOf(rendered(label));
    EXPECT_NEAR(ink.bottom, label.height() - 1, 1) << "baseline on the bottom edge";
    EXPECT_NEAR(ink.top, 0, 2) << "cap height of the face close to 0.69 of its size";
}

TEST(CapTopInset, PutsCapitalsWhereTheLineSaysTheyStart)
{
    // A line of height 1 drawn at its baseline: the capitals' top is cap-top inset below the line's top.
    TextStyle s = style(60);
    s.lineHeight = 1;
    QImage image(300, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(s.font());
        p.setPen(Qt::white);
        p.drawText(QPointF(0, FontMetrics::baseline(s)), "HEH");
    }
    EXPECT_NEAR(inkOf(image).top, FontMetrics::capTopInset(s), 2);
}
