/*
 * Paints one glyph across its whole fixed square and lets mouse events pass through to whatever
 * lies beneath.
 */
#include "glyph_view.h"

#include <QPainter>

GlyphView::GlyphView(ConnectionGlyph glyph, QColor color, int size, QWidget *parent)
    : QWidget(parent), _glyph(glyph), _color(color)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    connection_glyphs::paint(painter, _glyph, rect(), _color);
}
