// Card and panel frames at a known grid unit (u = 10): where titles' ink and content land, what a
// reserved row count does, and a rendered card with panels for a person to look at.

#include "controls/cards/labeled_card.h"
#include "controls/cards/panel.h"
#include "controls/grid/control_grid.h"
#include "controls/grid/grid_row.h"
#include "controls/grid/optical_center_text.h"
#include "controls/grid_tokens.h"
#include "controls/surfaces/neumorphic_card.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A child with a fixed size hint, so a layout that follows hints gives it a known size.
class Box : public QWidget {
public:
    explicit Box(QSize hint) : _hint(hint) {}
    QSize sizeHint() const override { return _hint; }

private:
    QSize _hint;
};

// A page of u = 10 holding one widget at a given size.
struct Page {
    explicit Page(QWidget *w, QSize size)
    {
        // A page width of 1000 gives u = 10, which the expected pixel values below assume.
        provider.setPageWidth(1000);
        auto *layout = new QVBoxLayout(&provider);
        layout->setContentsMargins(0, 0, 0, 0);
        // Aligning the widget top-left stops the layout from stretching it past the fixed size set
        // next.
        layout->addWidget(w, 0, Qt::AlignLeft | Qt::AlignTop);
        w->setFixedSize(size);
        // The provider is 20 px larger than the widget so the widget is never clipped.
        provider.resize(size + QSize(20, 20));
        provider.show();
        // Posted layout requests are sent and then pending events are processed, so geometry read
        // after construction is final.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
    GridProvider provider;
};

// The rectangle of pixels brighter than the threshold (in red) inside area.
QRect brightInk(const QImage &image, QRect area, int threshold)
{
    // The rectangle starts null, and uniting it with each bright pixel grows it to their bounding
    // box. If no pixel passes the threshold, it stays null.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qRed(image.pixel(x, y)) > threshold)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QImage rendered(QWidget *w)
{
    // A black fill makes any light ink stand out in the red channel. Only the render flag
    // DrawChildren is passed, so the widget's own window background is not drawn.
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    w->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(LabeledCardFrame, TitleInkAndContentSitOnTheGrid)
{
    auto *content = new Box({100, 40});
    auto *trailing = new Box({30, 12});
    auto *card = new LabeledCard("Hue", content);
    card->setTrailing(trailing);
    card->setFill(true);
    Page page(card, {400, 300});

    // With u = 10, a 2u padding is 20 px on each side.
    EXPECT_EQ(content->mapTo(card, QPoint(0, 0)).x(), 20) << "content padded 2u";
    EXPECT_EQ(card->width() - content->mapTo(card, QPoint(content->width(), 0)).x(), 20);
    EXPECT_EQ(card->height() - content->mapTo(card, QPoint(0, content->height())).y(), 20) << "fill: to 2u above";
    EXPECT_EQ(card->width() - trailing->mapTo(card, QPoint(trailing->width(), 0)).x(), 30) << "title row inset 3u";

    // The title's ink: its first stem exactly 3u in, its capitals 3u - 0.183 x 2u from the top.
    const QRect ink = brightInk(rendered(card), QRect(0, 0, 200, 60), 200);
    EXPECT_NEAR(ink.left(), 30, 1);
    // The capitals' top is expected at 30 − 3.66 ≈ 26.3 px, within 1.5 px.
    EXPECT_NEAR(ink.top(), 30 - 0.183 * 20, 1.5);
    // The ink must end more than 10 px (u) above the content's top.
    EXPECT_LT(ink.bottom(), content->mapTo(card, QPoint(0, 0)).y() - 10) << "1.5u gap above the content";
}

TEST(LabeledCardFrame, UnfilledContentKeepsItsHeightAtTheTop)
{
    auto *content = new Box({100, 40});
    auto *card = new LabeledCard("Hue", content);
    Page page(card, {400, 300});
    // Without setFill, the content keeps its hint height of 40 rather than filling the card.
    EXPECT_EQ(content->height(), 40);
}

TEST(LabeledCardFrame, FrameColourDrawsOverTheCardEdge)
{
    auto *card = new LabeledCard("Hue", new Box({100, 40}));
    card->setCardColor(QColor(0xFF202024));
    Page page(card, {300, 200});
    // Pixel (150, 0) lies on the top edge, midway along the 300 px card.
    const QRgb before = rendered(card).pixel(150, 0);
    card->setFrameColor(QColor(0xFFFF0000));
    const QRgb after = rendered(card).pixel(150, 0);
    EXPECT_GT(qRed(after), qRed(before) + 60);
    // The frame colour is drawn over the card, and the card's own colour is left unchanged.
    EXPECT_EQ(card->card()->color(), QColor(0xFF202024));
}

TEST(PanelFrame, TitleOverContentWithThePartsPaddings)
{
    auto *content = new Box({100, 40});
    auto *panel = new Panel("Gain", content);
    panel->setWarning("Clipping");
    Page page(panel, {300, 120});
    // Fixing the height to the size hint measures the panel at its natural height instead of the
    // 120 px it was given, and the posted layout request then applies it.
    panel->setFixedHeight(panel->sizeHint().height());
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    EXPECT_EQ(panel->titleText()->text(), "GAIN");
    EXPECT_EQ(content->mapTo(panel, QPoint(0, 0)).x(), 10) << "content inset u on the left";
    // With u = 10, the content sits 10 px in from the left and 5 px from the right and bottom.
    EXPECT_EQ(panel->width() - content->mapTo(panel, QPoint(content->width(), 0)).x(), 5) << "0.5u on the right";
    EXPECT_EQ(panel->height() - content->mapTo(panel, QPoint(0, content->height())).y(), 5) << "bottom 0.5u";
    EXPECT_TRUE(panel->warningIcon()->isVisible());
    EXPECT_GT(panel->warningIcon()->mapTo(panel, QPoint(0, 0)).x(), panel->width() / 2) << "right of the title";

    // Capitals of the title start u below the panel's top edge.
    const QRect ink = brightInk(rendered(panel), QRect(20, 0, 200, 20), 120);
    EXPECT_NEAR(ink.top(), 10, 1.5);
}

TEST(PanelFrame, ReservedRowsLineUpPanelsOfDifferentContent)
{
    auto *row = new GridRow;
    auto *low = new Panel("Low", new Box({80, 30}));
    auto *high = new Panel("High", new Box({80, 90}));
    // Both panels reserve two rows, so the 90 px content of High does not make it taller than Low.
    low->setReservedRows(2);
    high->setReservedRows(2);
    row->addChild(low, 6);
    row->addChild(high, 6);
    Page page(row, {600, 400});
    EXPECT_EQ(low->height(), high->height());
    // Two knob rows (5.5u + label line each), u between them, and a title line.
    EXPECT_NEAR(low->reservedHeight(), 2 * (55 + 11 * 1.45) + 10 + 9, 0.01);
    EXPECT_GE(low->height(), low->reservedHeight());

    auto *untitled = new Panel({}, new Box({80, 30}));
    Page other(untitled, {200, 100});
    untitled->setFixedHeight(untitled->sizeHint().height());
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Without a title, the content starts 5 px from the top.
    EXPECT_EQ(untitled->content()->mapTo(untitled, QPoint(0, 0)).y(), 5) << "no title: 0.5u on top";
}

TEST(CardScreenshot, LabeledCardWithPanels)
{
    GridProvider page;
    page.setPageWidth(1000);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, QColor(0xFF28282B));
    page.setPalette(palette);
    page.setAutoFillBackground(true);
    auto *pageLayout = new QVBoxLayout(&page);
    pageLayout->setContentsMargins(30, 30, 30, 30);

    auto *row = new GridRow;
    // Stretch gives both panels the height of the taller one.
    row->setStretch(true);
    // Five knobs in three columns leave a short second row of two.
    auto *gain = new ControlGrid(3);
    for (int i = 0; i < 5; ++i) {
        auto *knob = new QWidget;
        knob->setFixedSize(40, 40);
        knob->setStyleSheet("background: #3A3A40; border-radius: 20px;");
        gain->addControl(knob);
    }
    row->addChild(new Panel("Gain", gain), 6);
    auto *sync = new Panel("Sync source and a long name", new Box({80, 60}));
    sync->setWarning("No sync");
    row->addChild(sync, 6);
    auto *card = new LabeledCard("Output", row);
    card->setPresetPath("/send/1/shape");
    pageLayout->addWidget(card);
    page.resize(560, 320);
    page.show();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();

    // The image is twice the page size with pixel ratio 2, so the page renders in its own logical
    // coordinates at double resolution.
    QImage shot(page.size() * 2, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(2);
    shot.fill(Qt::transparent);
    page.render(&shot);
    // For a person to look at: build-*/tests/screenshots/labeled_card@2x.png
    QDir().mkpath(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots"));
    EXPECT_TRUE(shot.save(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots/labeled_card@2x.png")));
}
