/*
 * Computes the overview page's geometry. The left column holds a row of input tiles above a row of
 * send tiles, each row in a padded box with its caption outside. The right column holds one output
 * box above one return box against the right edge. Widths below the minimum are laid out at the
 * minimum, and scaleFor gives the factor to shrink the drawing. arrows links inputs or the return
 * to sends according to each send's source, plus return to output; arrowCurve and arrowBarbs turn
 * an arrow into cubic control points and head lines.
 */
#include "overview_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace overview_layout {

namespace {

// Room the right column and the margins take from the left column's four tiles.
constexpr qreal kRightColumn = 175;
constexpr qreal kLeftReserveBase = 112.5; // less one grid unit
constexpr qreal kBoxPaddingBoth = 24;

QPointF topCentre(const QRectF &r) { return {r.center().x(), r.top()}; }
QPointF bottomCentre(const QRectF &r) { return {r.center().x(), r.bottom()}; }

// A row of tiles inside a box with its caption above or below.
Section rowSection(QPointF boxTopLeft, qreal boxWidth, bool labelAbove)
{
    Section s;
    // The box is a tile plus padding top and bottom. A caption above pushes the box down by the
    // caption's height.
    const qreal boxHeight = kTileHeight + 2 * kBoxPadding;
    if (labelAbove) {
        s.label = QRectF(boxTopLeft, QSizeF(boxWidth, kLabelHeight));
        s.box = QRectF(boxTopLeft + QPointF(0, kLabelHeight), QSizeF(boxWidth, boxHeight));
    } else {
        s.box = QRectF(boxTopLeft, QSizeF(boxWidth, boxHeight));
        s.label = QRectF(boxTopLeft + QPointF(0, boxHeight), QSizeF(boxWidth, kLabelHeight));
    }
    return s;
}

} // namespace

qreal designWidth(qreal available) { return std::max(available, kMinWidth); }

// The scale drops below 1 only for a positive width under the minimum; half the minimum gives 0.5,
// and zero or negative gives 1.
qreal scaleFor(qreal available) { return available > 0 && available < kMinWidth ? available / kMinWidth : 1.0; }

qreal tileWidth(qreal width, qreal gridUnit)
{
    // The right column, gaps, padding and reserve are taken off, the rest is split four ways, and
    // one tile gap comes off each share. Since gridUnit is added back, each unit of grid adds a
    // quarter unit to a tile before clamping.
    const qreal w = (width - kSectionGap - kRightColumn - (kLeftReserveBase - gridUnit) - kBoxPaddingBoth) / 4 - kTileGap;
    return std::clamp(w, kMinTileWidth, kMaxTileWidth);
}

Layout layOut(qreal width, qreal gridUnit)
{
    Layout l;
    l.width = designWidth(width);
    const qreal tile = tileWidth(l.width, gridUnit);

    // A row's box is count tiles, count - 1 gaps and padding on both sides; tile i starts at
    // padding + i * (tile + gap) from the box's left.
    auto placeRow = [&](Section &section, QPointF topLeft, bool labelAbove, std::span<QRectF> tiles) {
        const int count = int(tiles.size());
        section = rowSection(topLeft, count * tile + (count - 1) * kTileGap + 2 * kBoxPadding, labelAbove);
        for (int i = 0; i < count; ++i) {
            tiles[std::size_t(i)] = QRectF(section.box.topLeft() + QPointF(kBoxPadding + i * (tile + kTileGap), kBoxPadding),
                                           QSizeF(tile, kTileHeight));
        }
    };
    placeRow(l.inputsSection, {0, 0}, true, l.inputs);
    // The sends box starts one section gap below the inputs box, with its caption underneath.
    placeRow(l.sendsSection, {0, l.inputsSection.box.bottom() + kSectionGap}, false, l.sends);

    // The right column keeps to the right edge.
    const qreal sideBox = kMinTileWidth + 2 * kBoxPadding;
    const qreal sideX = l.width - sideBox;
    // One-tile rows for the side column. placeRow sizes them with the left column's tile width, so
    // their widths are reset below.
    std::array<QRectF, 1> out;
    std::array<QRectF, 1> ret;
    placeRow(l.outSection, {sideX, 0}, true, out);
    placeRow(l.returnSection, {sideX, l.outSection.box.bottom() + kSectionGap}, false, ret);
    // A single side tile keeps the side width whatever the left column's tiles are.
    l.outSection.box.setWidth(sideBox);
    l.outSection.label.setWidth(sideBox);
    l.returnSection.box.setWidth(sideBox);
    l.returnSection.label.setWidth(sideBox);
    l.output = QRectF(l.outSection.box.topLeft() + QPointF(kBoxPadding, kBoxPadding), QSizeF(kMinTileWidth, kTileHeight));
    l.ret = QRectF(l.returnSection.box.topLeft() + QPointF(kBoxPadding, kBoxPadding), QSizeF(kMinTileWidth, kTileHeight));
    // The height ends at the send caption; the side column's boxes are not counted.
    l.height = l.sendsSection.label.bottom();
    return l;
}

std::vector<Arrow> arrows(const Layout &layout, const std::array<int, 3> &sources)
{
    std::vector<Arrow> out;
    for (std::size_t n = 0; n < sources.size(); ++n) {
        const int source = sources[n];
        // Sources 1..4 pick input tile source - 1, with the arrow running from its bottom to the
        // send's top. Source 5 arcs from the return's top to the send's top. Any other source
        // draws nothing for that send.
        if (source >= 1 && source <= 4)
            out.push_back({bottomCentre(layout.inputs[std::size_t(source - 1)]), topCentre(layout.sends[n]), 0});
        else if (source == 5)
            out.push_back({topCentre(layout.ret), topCentre(layout.sends[n]), kReturnArc});
    }
    // The return-to-output arrow is appended last, whatever the sources are.
    out.push_back({topCentre(layout.ret), bottomCentre(layout.output), 0});
    return out;
}

std::array<QPointF, 4> arrowCurve(const Arrow &a)
{
    // Both inner control points share this y. A cubic's midpoint is (y0 + 6m + y1) / 8, so lifting
    // m by 4/3 of arc lifts the curve's middle by exactly arc.
    const qreal middle = (a.start.y() + a.end.y()) / 2 - a.arc * 4 / 3;
    return {a.start, QPointF(a.start.x(), middle), QPointF(a.end.x(), middle), a.end};
}

std::array<QPointF, 2> arrowBarbs(const Arrow &a)
{
    // The curve arrives from its last control point: above the end means the head points down.
    const bool pointsDown = arrowCurve(a)[2].y() <= a.end.y();
    // Screen y grows downward, so -1 places the barbs above the end, behind a downward head.
    const qreal back = pointsDown ? -1 : 1;
    // Each barb is kArrowHead long at 30 degrees off a vertical axis, mirrored left and right.
    const qreal angle = 30 * std::numbers::pi / 180;
    const QPointF left(-kArrowHead * std::sin(angle), back * kArrowHead * std::cos(angle));
    const QPointF right(kArrowHead * std::sin(angle), back * kArrowHead * std::cos(angle));
    return {a.end + left, a.end + right};
}

} // namespace overview_layout
