/*
 * Paints a ShapeScene in frame coordinates, layer by layer. First comes the cached grid frame.
 * Then comes either the colour-field callback or the dashed outer outline, the picture and the
 * handles. The text and sprite boxes follow, and each layer is dimmed unless its mode is the
 * current one. Costly pieces are kept in function-local static caches: the frame per pixel size
 * and ratio, the LUT picture layer per generation, tool and size, and each handle dot per radius,
 * colour and ratio. The frame and picture caches each hold a single entry, shared by every caller.
 */
#include "shape_scene.h"

#include "controls/theme_palette.h"

#include <QFont>
#include <QHash>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {

namespace colours = theme::shapeCanvas;

// 16 columns and 9 rows give 15 vertical and 8 horizontal interior grid lines.
constexpr int kGridColumns = 16;
constexpr int kGridRows = 9;
constexpr double kHatchSpacingPx = 10;
constexpr double kInactiveLayerOpacity = 0.26;
constexpr double kLabelPx = 11;
constexpr double kMinLabelRoomPx = 120;

QPolygonF polygonOf(const Quad &q)
{
    return QPolygonF({q[0], q[1], q[2], q[3]});
}

// The border of the LUT preview: row 0, the last column, the last row backwards, the first column
// backwards, scaled to the frame.
QPolygonF lutOutline(const WarpLutPreview &lut, QSizeF frame)
{
    // LUT points are fractions of the frame and are multiplied by its size. The walk visits each
    // border point once, corners included, giving 4(m - 1) points: for m = 3 that is 3 + 2 + 2 + 1
    // = 8. It needs m > 1 and m * m points.
    const int m = lut.gridSize;
    auto at = [&](int row, int col) {
        const QPointF p = lut.points[std::size_t(row * m + col)];
        return QPointF(p.x() * frame.width(), p.y() * frame.height());
    };
    QPolygonF out;
    for (int c = 0; c < m; ++c)
        out << at(0, c);
    for (int r = 1; r < m; ++r)
        out << at(r, m - 1);
    for (int c = m - 2; c >= 0; --c)
        out << at(m - 1, c);
    for (int r = m - 2; r > 0; --r)
        out << at(r, 0);
    return out;
}

// The empty frame with its grid, drawn once per size and blitted after.
void paintFrame(QPainter &p, QSizeF frame)
{
    static QPixmap cache;
    const qreal ratio = p.device()->devicePixelRatioF();
    const QSize pixels = (frame * ratio).toSize();
    // Rebuilt when the pixel size or the device ratio changes. Drawing at frame * ratio pixels
    // with the ratio set keeps the grid sharp on high-DPI screens.
    if (cache.size() != pixels || cache.devicePixelRatio() != ratio) {
        cache = QPixmap(pixels);
        cache.setDevicePixelRatio(ratio);
        QPainter c(&cache);
        const QRectF rect(QPointF(0, 0), frame);
        c.fillRect(rect, colours::frameFace);
        c.setPen(QPen(colours::frameGrid, 1));
        for (int i = 1; i < kGridColumns; ++i)
            c.drawLine(QPointF(rect.width() * i / kGridColumns, 0), QPointF(rect.width() * i / kGridColumns, rect.height()));
        for (int i = 1; i < kGridRows; ++i)
            c.drawLine(QPointF(0, rect.height() * i / kGridRows), QPointF(rect.width(), rect.height() * i / kGridRows));
        c.setRenderHint(QPainter::Antialiasing);
        c.setPen(QPen(colours::frameBorder, 1));
        // The half-pixel inset puts the 1 px border line on pixel centres inside the frame.
        c.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.drawPixmap(QPointF(0, 0), cache);
}

// The picture's faint fill with diagonal lines kHatchSpacingPx apart, as a tiled brush: one fill
// instead of a fill and many clipped lines.
const QBrush &hatchBrush()
{
    static const QBrush brush = [] {
        // The tile is 2n pixels square, 20 with n = 10. Lines run from (k·n, 2n) to (k·n + 2n, 0)
        // for k from -2 to 2, so the spacing-n diagonals reach every corner and join up across
        // tile edges.
        const int n = int(kHatchSpacingPx);
        QPixmap tile(n * 2, n * 2);
        tile.fill(colours::pictureFill); // the faint fill under the lines, in the same pass
        QPainter t(&tile);
        t.setRenderHint(QPainter::Antialiasing);
        t.setPen(QPen(colours::pictureHatch, 1));
        for (int k = -2; k <= 2; ++k)
            t.drawLine(QPointF(k * n, 2 * n), QPointF(k * n + 2 * n, 0));
        return QBrush(tile);
    }();
    return brush;
}

void paintHatch(QPainter &p, const QPolygonF &outline)
{
    p.setPen(Qt::NoPen);
    p.setBrush(hatchBrush());
    p.drawPolygon(outline);
}

void paintPictureLayer(QPainter &p, const ShapeScene &s)
{
    // A LUT outline is used only when the preview exists and has a grid larger than 1. Otherwise
    // the cropped quad is the outline.
    const bool hasLut = s.lut && *s.lut && (*s.lut)->gridSize > 1;
    const QPolygonF outline = hasLut ? lutOutline(**s.lut, s.frame) : polygonOf(s.geo.cropped);
    paintHatch(p, outline);
    // Guide lines are drawn only with the move tool.
    if (s.tool == ShapeTool::move) {
        // Thin guide lines: drawn without antialiasing, which is most of their cost on a big grid.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(colours::innerLine, 1));
        if (hasLut) {
            const WarpLutPreview &lut = **s.lut;
            const int m = lut.gridSize;
            auto at = [&](int row, int col) {
                const QPointF q = lut.points[std::size_t(row * m + col)];
                return QPointF(q.x() * s.frame.width(), q.y() * s.frame.height());
            };
            // Only interior rows and columns are drawn here, because the border is the outline
            // drawn last.
            for (int r = 1; r < m - 1; ++r) {
                QPolygonF line;
                for (int c = 0; c < m; ++c)
                    line << at(r, c);
                p.drawPolyline(line);
            }
            for (int c = 1; c < m - 1; ++c) {
                QPolygonF line;
                for (int r = 0; r < m; ++r)
                    line << at(r, c);
                p.drawPolyline(line);
            }
        } else {
            // Without a LUT, two guide lines run each way, at one and two thirds of the cropped
            // quad.
            for (double t : {1.0 / 3, 2.0 / 3}) {
                p.drawLine(shape_geometry::bil(s.geo.cropped, t, 0), shape_geometry::bil(s.geo.cropped, t, 1));
                p.drawLine(shape_geometry::bil(s.geo.cropped, 0, t), shape_geometry::bil(s.geo.cropped, 1, t));
            }
        }
        p.restore();
    }
    // The outline is drawn last, so it sits above the hatch and the guide lines.
    p.setPen(QPen(colours::pictureOutline, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outline);
}

// With a LUT preview the picture layer depends on the preview, the tool and the frame only, not on
// the values being dragged: it is drawn once per preview and blitted in the frames between.
void paintPicture(QPainter &p, const ShapeScene &s)
{
    const bool hasLut = s.lut && *s.lut && (*s.lut)->gridSize > 1;
    // Without a LUT the layer is painted directly in every frame.
    if (!hasLut) {
        paintPictureLayer(p, s);
        return;
    }
    struct Cache {
        quint64 generation = 0;
        ShapeTool tool = ShapeTool::move;
        QSize pixels;
        QPixmap layer;
    };
    static Cache cache;
    const qreal ratio = p.device()->devicePixelRatioF();
    const QSize pixels = (s.frame * ratio).toSize();
    // Redrawn when there is no layer yet, the LUT generation or the tool changed, or the pixel
    // size changed. A new preview shows only if its generation number changes too.
    if (cache.layer.isNull() || cache.generation != s.lutGeneration || cache.tool != s.tool || cache.pixels != pixels) {
        cache.generation = s.lutGeneration;
        cache.tool = s.tool;
        cache.pixels = pixels;
        cache.layer = QPixmap(pixels);
        cache.layer.setDevicePixelRatio(ratio);
        // The transparent fill lets the frame grid show around the picture.
        cache.layer.fill(Qt::transparent);
        QPainter c(&cache.layer);
        c.setRenderHint(QPainter::Antialiasing);
        paintPictureLayer(c, s);
    }
    p.drawPixmap(QPointF(0, 0), cache.layer);
}

// Handle dots drawn once per radius, colour and pixel ratio and blitted after: a 9 x 9 mesh has
// 81 of them in every frame of a drag.
void paintDot(QPainter &p, QPointF at, double radius, QColor colour)
{
    static QHash<QString, QPixmap> cache;
    const qreal ratio = p.device()->devicePixelRatioF();
    const QString key = QStringLiteral("%1/%2/%3").arg(radius).arg(colour.rgba()).arg(ratio);
    auto it = cache.find(key);
    if (it == cache.end()) {
        // The dot's tile is the diameter plus 4 px, leaving room for the 1.5 px rim and
        // antialiasing. With half = radius + 2 the dot is centred on at: radius 6 gives a 16 px
        // tile drawn 8 px up and left.
        const double side = 2 * radius + 4;
        QPixmap dot(QSizeF(side * ratio, side * ratio).toSize());
        dot.setDevicePixelRatio(ratio);
        dot.fill(Qt::transparent);
        QPainter d(&dot);
        d.setRenderHint(QPainter::Antialiasing);
        d.setPen(QPen(colours::handleRim, 1.5));
        d.setBrush(colour);
        d.drawEllipse(QPointF(side / 2, side / 2), radius, radius);
        it = cache.insert(key, dot);
    }
    const double half = radius + 2;
    p.drawPixmap(at - QPointF(half, half), *it);
}

void paintHandles(QPainter &p, const ShapeScene &s)
{
    using Kind = ShapeTarget::Kind;
    const Geo &g = s.geo;
    const bool warpTool = s.tool == ShapeTool::warp;
    // A handle counts as active only when both its kind and its index match the scene's active
    // target.
    auto isActive = [&](Kind kind, int index) { return s.active.kind == kind && s.active.index == index; };
    // In the warp tool the picture handles step back behind the mesh.
    auto fade = [&](bool active) { p.setOpacity(p.opacity() * (warpTool && !active ? 0.5 : 1.0)); };

    for (int i = 0; i < 4; ++i) {
        const bool active = isActive(Kind::corner, i);
        p.save();
        fade(active);
        // Corner dots sit on the outer quad.
        paintDot(p, g.outer[std::size_t(i)], active ? 8 : 6, active ? colours::handleActive : colours::handle);
        p.restore();
    }
    for (int i = 0; i < 4; ++i) {
        const bool active = isActive(Kind::edge, i);
        const QPointF a = g.cropped[std::size_t(i)], b = g.cropped[std::size_t((i + 1) % 4)];
        // The edge handle turns with its cropped edge, from point i toward point i + 1: 0° for a
        // left-to-right edge and 90° for a downward one.
        const double angle = std::atan2(b.y() - a.y(), b.x() - a.x()) * 180 / std::numbers::pi;
        const QSizeF size = active ? QSizeF(20, 7) : QSizeF(16, 6);
        p.save();
        fade(active);
        p.translate(g.edgeMids[std::size_t(i)]);
        p.rotate(angle);
        p.setPen(QPen(colours::handleRim, 1.5));
        p.setBrush(active ? colours::handleActive : colours::handle);
        p.drawRoundedRect(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), 3, 3);
        p.restore();
    }
    // The mesh, lens and rotation handles are drawn only when the scene is full.
    if (!s.full)
        return;
    if (!g.mesh.empty()) {
        // The mesh is read as an n × n grid, with n the rounded square root of its size; 81 points
        // give n = 9. Point n·i + j lies on row i and column j.
        const int n = int(std::lround(std::sqrt(double(g.mesh.size()))));
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(colours::meshLine, 1));
        for (int i = 0; i < n; ++i) {
            QPolygonF row, column;
            for (int j = 0; j < n; ++j) {
                row << g.mesh[std::size_t(n * i + j)];
                column << g.mesh[std::size_t(n * j + i)];
            }
            p.drawPolyline(row);
            p.drawPolyline(column);
        }
        p.restore();
        // The mesh dots skip fade, so in the warp tool they stay at full strength while the other
        // handles dim.
        for (std::size_t k = 0; k < g.mesh.size(); ++k) {
            const bool active = isActive(Kind::mesh, int(k));
            paintDot(p, g.mesh[k], active ? 6 : 4, active ? colours::handleActive : colours::mesh);
        }
    }
    {
        const bool active = isActive(Kind::lens, 0);
        p.save();
        fade(active);
        const double r = active ? 13 : 11;
        p.setPen(QPen(active ? colours::handleActive : colours::lens, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(g.lensCentre, r, r);
        p.setPen(Qt::NoPen);
        p.setBrush(active ? colours::handleActive : colours::lens);
        p.drawEllipse(g.lensCentre, 2.5, 2.5);
        p.restore();
    }
    {
        const bool active = isActive(Kind::rot, 0);
        p.save();
        fade(active);
        p.setPen(QPen(colours::handle, 1));
        // The stalk runs from the midpoint of outer points 0 and 1 to the rotation dot.
        p.drawLine((g.outer[0] + g.outer[1]) / 2, g.rotHandle);
        paintDot(p, g.rotHandle, active ? 7 : 5, active ? colours::handleActive : colours::handle);
        p.restore();
    }
}

void paintBox(QPainter &p, const QRectF &box, QColor colour, bool selected, bool crossed, const QString &label)
{
    // A selected box uses the selection colour and a thicker pen.
    p.setPen(QPen(selected ? colours::selectedBox : colour, selected ? 2 : 1.25));
    p.setBrush(colours::boxFill);
    p.drawRect(box);
    // Only the sprite boxes are crossed.
    if (crossed) {
        p.setPen(QPen(theme::withAlpha(colour, 110), 1));
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomLeft());
    }
    QFont font = p.font();
    font.setPixelSize(int(kLabelPx));
    font.setBold(true);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    // Small boxes (a short word at a small size) still show a readable label beyond their edge.
    const double room = std::max(box.width() - 6, kMinLabelRoomPx);
    const QString text = metrics.elidedText(label, Qt::ElideRight, room);
    p.setPen(selected ? colours::selectedBox : colours::label);
    // The baseline sits one ascent plus 2 px below the top edge, 3 px in from the left.
    p.drawText(QPointF(box.left() + 3, box.top() + metrics.ascent() + 2), text);
}

} // namespace

void paintShapeScene(QPainter &p, const ShapeScene &s)
{
    p.setRenderHint(QPainter::Antialiasing);
    paintFrame(p, s.frame);
    // Colour-field mode replaces the outline, picture and handles with the callback, but the
    // dimmed text and sprite boxes are still drawn over it.
    if (s.mode == ShapeCanvasMode::colorField) {
        if (s.colorField)
            s.colorField(p);
    } else {
        p.setPen(QPen(colours::outerOutline, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(polygonOf(s.geo.outer));
        paintPicture(p, s);
        p.save();
        // Handles are dimmed to the inactive opacity outside transform mode.
        p.setOpacity(s.mode == ShapeCanvasMode::transform ? 1.0 : kInactiveLayerOpacity);
        paintHandles(p, s);
        p.restore();
    }

    p.save();
    p.setOpacity(s.mode == ShapeCanvasMode::text ? 1.0 : kInactiveLayerOpacity);
    for (const auto &[region, text] : s.texts) {
        const bool selected = s.selectedKind == ShapeSel::text && s.selectedIndex == region;
        // The label shows the region as "T<n>" followed by only the first line of the text.
        const QString firstLine = text.string.section(QLatin1Char('\n'), 0, 0);
        paintBox(p, shape_drag::textBox(text, s.frame), colours::textBox, selected, false,
                 QStringLiteral("T%1  %2").arg(region).arg(firstLine));
    }
    p.restore();

    p.save();
    p.setOpacity(s.mode == ShapeCanvasMode::sprites ? 1.0 : kInactiveLayerOpacity);
    for (const SpriteBoxView &sprite : s.sprites) {
        const bool selected = s.selectedKind == ShapeSel::sprite && s.selectedIndex == sprite.region;
        // Sprite labels read "R<region>" followed by the sprite's name.
        paintBox(p, sprite.box, colours::spriteBox, selected, true, QStringLiteral("R%1  %2").arg(sprite.region).arg(sprite.name));
    }
    p.restore();
}
