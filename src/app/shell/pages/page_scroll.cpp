/*
 * Builds the frame each page uses: a surface-coloured GridProvider holding a column of cards above
 * a stretch, shown without a frame or a horizontal scroll bar. On each resize, the page width and
 * the padding are refreshed from the viewport.
 */
#include "page_scroll.h"

#include "controls/grid/card_column.h"
#include "controls/theme_palette.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
}

PageScroll::PageScroll(QWidget *parent) : QScrollArea(parent)
{
    _page = new GridProvider;
    _page->setAutoFillBackground(true);
    QPalette palette = _page->palette();
    palette.setColor(QPalette::Window, theme::surface);
    _page->setPalette(palette);
    _pageLayout = new QVBoxLayout(_page);
    _column = new CardColumn;
    _pageLayout->addWidget(_column);
    _pageLayout->addStretch(1);

    setWidget(_page);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(true);
    viewport()->setPalette(palette);
}

void PageScroll::resizeEvent(QResizeEvent *event)
{
    // Set before the base class handles the resize, so the layout that follows sees the new width
    // and margins.
    _page->setPageWidth(viewport()->width());
    const int pad = qRound(_page->tokens().pagePadding());
    _pageLayout->setContentsMargins(pad, pad, pad, pad);
    QScrollArea::resizeEvent(event);
}
