/*
 * Builds the gallery window: a scroll area around a page that holds two grid rows of cards from
 * the gallery section functions. The binding context is provided on the window for the bound
 * controls. On every resize the scroll area passes its viewport width to the page. The page then
 * sets its grid width from that and takes its padding again from the grid tokens. Horizontal
 * scrolling is switched off, and the page resizes with the viewport.
 */
#include "control_gallery.h"

#include "gallery_sections.h"

#include "controls/grid/card_column.h"
#include "controls/grid/grid_row.h"
#include "controls/grid_tokens.h"
#include "controls/lighting_settings.h"
#include "controls/theme_palette.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {


// The page: its grid unit follows the scroll view's width, not the (taller) content's.
class GalleryPage : public GridProvider {
public:
    GalleryPage()
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, theme::surface);
        setPalette(palette);

        auto *column = new CardColumn;
        auto *top = new GridRow;
        // The spans in each row add up to 12: 8 + 4 here and 4 + 4 + 4 below.
        top->addChild(gallery::knobsCard(), 8);
        top->addChild(gallery::colourCard(), 4);
        top->setStretch(true);
        column->addCard(top);

        auto *middle = new GridRow;
        middle->addChild(gallery::switchesCard(), 4);
        middle->addChild(gallery::valuesCard(), 4);
        middle->addChild(gallery::surfacesCard(), 4);
        middle->setStretch(true);
        column->addCard(middle);
        column->addStretch();

        _layout = new QVBoxLayout(this);
        _layout->addWidget(column);
    }

    void followWidth(int width)
    {
        // The padding is read after setPageWidth, so it reflects whatever tokens follow from the
        // new width.
        setPageWidth(width);
        const int pad = qRound(tokens().pagePadding());
        _layout->setContentsMargins(pad, pad, pad, pad);
    }

private:
    QVBoxLayout *_layout;
};

class GalleryScroll : public QScrollArea {
public:
    explicit GalleryScroll(GalleryPage *page) : _page(page)
    {
        setWidget(page);
        // Being resizable lets the page take the viewport's width, while its height can still grow
        // past the viewport and scroll.
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The page gets its new width before the base handler runs, so its grid is already sized
        // when the scroll area lays out the page again.
        _page->followWidth(viewport()->width());
        QScrollArea::resizeEvent(event);
    }

private:
    GalleryPage *_page;
};

} // namespace

ControlGallery::ControlGallery(BindingContext context, QWidget *parent) : QWidget(parent)
{
    // The context is provided on the window before the page and its bound controls are built
    // below.
    provideBindingContext(this, context);
    setWindowTitle(QStringLiteral("DELVO Controller: control gallery"));
    setMinimumSize(1200, 800);
    resize(1280, 960);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GalleryScroll(new GalleryPage));
    LightingSettings::instance().watchWindow(this);
}
