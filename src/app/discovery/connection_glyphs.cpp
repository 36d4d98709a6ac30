/*
 * Describes each ConnectionGlyph as stroke and fill painter paths in a 24-unit design box, and
 * paints them scaled evenly into the largest square centred in the target box. The fill is painted
 * first, then the stroke over it with round caps and joins. GlyphIconEngine wraps the same paint
 * function so a QIcon draws the glyph at whatever size it is asked for, multiplying the colour's
 * alpha when disabled.
 */
#include "connection_glyphs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr qreal kDesignUnits = 24;
// The stroke width is in design units and scales with the glyph: at 48 px it is drawn 3.8 px wide.
constexpr qreal kStroke = 1.9;
// Multiplies the colour's alpha, so an opaque colour draws at 0.4 alpha when the icon is disabled.
constexpr qreal kDisabledOpacity = 0.4;

QPainterPath roundedRect(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

// The first point starts the path and each following point adds a line. The path stays open unless
// the caller closes it; each caller here passes at least two points.
QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it)
        path.lineTo(*it);
    return path;
}

// Every glyph in design units: what is stroked and what is filled.
struct GlyphPaths {
    QPainterPath stroke;
    QPainterPath fill;
};

GlyphPaths pathsOf(ConnectionGlyph glyph)
{
    GlyphPaths g;
    switch (glyph) {
    case ConnectionGlyph::play: {
        // Rounded corners come from a stroke of the same colour around the filled triangle.
        QPainterPath triangle = polyline({{8, 5.5}, {19, 12}, {8, 18.5}});
        triangle.closeSubpath();
        g.fill = triangle;
        g.stroke = triangle;
        break;
    }
    case ConnectionGlyph::refresh: {
        QPainterPath arc;
        const QRectF circle(4.5, 4.5, 15, 15);
        // Qt angles run counter-clockwise from three o'clock. The arc starts at 60 degrees and
        // sweeps 290, leaving a 70-degree gap at the upper right, where the arrowhead below sits
        // at the arc's start.
        arc.arcMoveTo(circle, 60);
        arc.arcTo(circle, 60, 290);
        g.stroke = arc;
        QPainterPath head = polyline({{13.2, 2.4}, {17.6, 5.9}, {12.6, 8.4}});
        g.stroke.addPath(head);
        break;
    }
    case ConnectionGlyph::network:
        g.stroke = roundedRect(9, 3, 6, 5, 1);
        g.stroke.addPath(roundedRect(3, 16, 6, 5, 1));
        g.stroke.addPath(roundedRect(15, 16, 6, 5, 1));
        g.stroke.addPath(polyline({{12, 8}, {12, 12}}));
        g.stroke.addPath(polyline({{6, 16}, {6, 12}, {18, 12}, {18, 16}}));
        break;
    case ConnectionGlyph::board:
        g.stroke = roundedRect(5, 5, 14, 14, 2);
        g.stroke.addPath(roundedRect(9, 9, 6, 6, 0.8));
        // Three pins stick out of each side of the chip, at 9, 12 and 15 units.
        for (qreal p : {9.0, 12.0, 15.0}) {
            g.stroke.addPath(polyline({{p, 2}, {p, 5}}));
            g.stroke.addPath(polyline({{p, 19}, {p, 22}}));
            g.stroke.addPath(polyline({{2, p}, {5, p}}));
            g.stroke.addPath(polyline({{19, p}, {22, p}}));
        }
        break;
    case ConnectionGlyph::chevron:
        g.stroke = polyline({{9, 5.5}, {15.5, 12}, {9, 18.5}});
        break;
    case ConnectionGlyph::laptop:
        g.stroke = roundedRect(5, 5, 14, 10, 1.5);
        g.stroke.addPath(polyline({{2, 19}, {22, 19}}));
        g.stroke.addPath(polyline({{10, 16.5}, {14, 16.5}}));
        break;
    case ConnectionGlyph::ethernet: {
        // The plug seen from the front: body, latch and the contacts.
        QPainterPath body = polyline({{4, 7}, {20, 7}, {20, 17}, {15.5, 17}, {15.5, 20}, {8.5, 20}, {8.5, 17}, {4, 17}});
        body.closeSubpath();
        g.stroke = body;
        for (qreal x : {8.0, 10.7, 13.3, 16.0})
            g.stroke.addPath(polyline({{x, 7}, {x, 10.5}}));
        g.stroke.addPath(polyline({{12, 2}, {12, 7}}));
        break;
    }
    case ConnectionGlyph::sameNetwork:
        g.stroke = roundedRect(2.5, 4, 9, 7, 1.2);
        g.stroke.addPath(roundedRect(12.5, 4, 9, 7, 1.2));
        g.stroke.addPath(polyline({{7, 11}, {7, 15}}));
        g.stroke.addPath(polyline({{17, 11}, {17, 15}}));
        g.stroke.addPath(polyline({{3, 15}, {21, 15}}));
        g.stroke.addPath(polyline({{12, 15}, {12, 20}}));
        // sameNetwork is the only glyph with both parts besides play: a filled dot where the
        // downward line ends.
        g.fill.addEllipse(QPointF(12, 20.5), 1.8, 1.8);
        break;
    case ConnectionGlyph::autoConnect: {
        // A bolt: the link happens by itself.
        QPainterPath bolt = polyline({{13.5, 2.5}, {5.5, 13.5}, {11.5, 13.5}, {10.5, 21.5}, {18.5, 10.5}, {12.5, 10.5}});
        bolt.closeSubpath();
        g.stroke = bolt;
        break;
    }
    }
    return g;
}

class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(ConnectionGlyph glyph, QColor color) : _glyph(glyph), _color(color) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        QColor c = _color;
        if (mode == QIcon::Disabled)
            c.setAlphaF(c.alphaF() * kDisabledOpacity);
        connection_glyphs::paint(*painter, _glyph, rect, c);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        // The transparent fill keeps the area around the lines clear, and drawing through paint
        // applies the same disabled dimming.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(), size), mode, state);
        return pm;
    }

    // Vector paths draw at any size, so the requested size is returned unchanged.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new GlyphIconEngine(_glyph, _color); }
    QString key() const override { return QStringLiteral("ConnectionGlyph"); }

private:
    ConnectionGlyph _glyph;
    QColor _color;
};

} // namespace

namespace connection_glyphs {

void paint(QPainter &painter, ConnectionGlyph glyph, const QRectF &box, const QColor &color)
{
    // The glyph is drawn in a square, so a 100 by 40 box gives side 40, centred at (50, 20): the
    // drawing starts at (30, 0) and is scaled by 40/24.
    const qreal side = std::min(box.width(), box.height());
    // An empty or inverted box draws nothing.
    if (side <= 0)
        return;
    const GlyphPaths g = pathsOf(glyph);
    // save and restore keep the translation, scale, pen and render hint from leaking into the
    // caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center() - QPointF(side, side) / 2);
    painter.scale(side / kDesignUnits, side / kDesignUnits);
    if (!g.fill.isEmpty())
        painter.fillPath(g.fill, color);
    if (!g.stroke.isEmpty()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(g.stroke);
    }
    painter.restore();
}

QIcon icon(ConnectionGlyph glyph, const QColor &color)
{
    return QIcon(new GlyphIconEngine(glyph, color));
}

} // namespace connection_glyphs
