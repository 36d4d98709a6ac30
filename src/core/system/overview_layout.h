#pragma once
// The geometry of the system overview's signal-flow diagram: where the tiles and their section
// boxes sit for a width, how a narrow window scales the whole diagram down, and which arrows join
// the tiles for the sources the device reports.

#include <QPointF>
#include <QRectF>

#include <array>
#include <vector>

namespace overview_layout {

inline constexpr qreal kMinWidth = 895;       // narrower windows show the diagram scaled down
inline constexpr qreal kTileHeight = 100;
inline constexpr qreal kMinTileWidth = 151;   // also the output and return tiles' width
inline constexpr qreal kMaxTileWidth = 332.2; // 151 x 2.2
inline constexpr qreal kSectionGap = 60;      // between the rows, and at least between the columns
inline constexpr qreal kBoxPadding = 12;
inline constexpr qreal kTileGap = 8;
inline constexpr qreal kLabelHeight = 20; // a section's caption above or below its box
inline constexpr qreal kReturnArc = 30;   // the arrow from the return to a send rises this high
inline constexpr qreal kArrowHead = 12;

struct Section {
    QRectF box;
    QRectF label;
};

struct Layout {
    qreal width = 0; // the width it was laid out for (at least kMinWidth)
    qreal height = 0;
    std::array<QRectF, 4> inputs;
    std::array<QRectF, 3> sends;
    QRectF output;
    QRectF ret;
    Section inputsSection, sendsSection, outSection, returnSection;
};

struct Arrow {
    QPointF start;
    QPointF end;
    qreal arc = 0; // how far the curve rises above its ends
};

// The width the diagram is laid out for, and the scale that fits it into the available width.
qreal designWidth(qreal available);
qreal scaleFor(qreal available);
// Input and send tiles share the left column's width: clamp(... , 151, 332.2); u is the grid unit.
qreal tileWidth(qreal width, qreal gridUnit);
Layout layOut(qreal width, qreal gridUnit);

// sources[n - 1]: what feeds send n (1..4 an input, 5 the return, anything else nothing).
std::vector<Arrow> arrows(const Layout &layout, const std::array<int, 3> &sources);
// The cubic curve of an arrow: it leaves its start and reaches its end vertically; an arc lifts
// both control points so that the curve rises about that far above its ends.
std::array<QPointF, 4> arrowCurve(const Arrow &arrow);
// The arrowhead's two barbs: straight up or down, sides at 30 degrees either way.
std::array<QPointF, 2> arrowBarbs(const Arrow &arrow);

} // namespace overview_layout
