/*
 * Lines up one tile per input and the return tile in a single row, sharing the width evenly after
 * the gaps. Height follows width: _scaleFor gives the face scale a tile's width allows, clamped to
 * 0.7..1.3, and _tileSize turns that into the tile's height, which heightForWidth and resizeEvent
 * both use so layout and placement agree.
 */
#include "selector_inner.h"

#include "mixer/mixer_protocol.h"
#include "video/format_tile_face.h"
#include "video/input_source_tile.h"
#include "video/input_tile.h"
#include "video/return_source_tile.h"
#include "video/video_format_protocol.h"

#include <QtMath>

#include <algorithm>

namespace {

constexpr int kTiles = mixer_protocol::kSendPageChoices;
constexpr qreal kTileFramePx = 8; // the selectable tile's inset around its content, both sides
constexpr qreal kMinScale = 0.7;
constexpr qreal kMaxScale = 1.3;

} // namespace

SelectorInner::SelectorInner(QWidget *parent) : SourceSelectorInner(parent)
{
    for (int input = 1; input <= video_format_protocol::kInputCount; ++input)
        addTile(new InputSourceTile(input));
    addTile(new ReturnSourceTile);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

qreal SelectorInner::_scaleFor(int width)
{
    // Example with five tiles: 600 px leaves (600 - 40) / 5 = 112 px per tile, and the face scale
    // is (112 - 8) / kDesignWidth before clamping.
    const qreal tileWidth = (width - (kTiles - 1) * kGapPx) / qreal(kTiles);
    return std::clamp((tileWidth - kTileFramePx) / FormatTileFace::kDesignWidth, kMinScale, kMaxScale);
}

QSizeF SelectorInner::_tileSize(int width)
{
    // Width is floored at 1 px so a very narrow widget still gives a positive tile size.
    const qreal tileWidth = std::max<qreal>((width - (kTiles - 1) * kGapPx) / qreal(kTiles), 1);
    return {tileWidth, FormatTileFace::kDesignHeight * _scaleFor(width) + kTileFramePx};
}

int SelectorInner::heightForWidth(int width) const { return qCeil(_tileSize(width).height()); }

QSize SelectorInner::sizeHint() const
{
    const int width = int(kTiles * (FormatTileFace::kDesignWidth + kTileFramePx) + (kTiles - 1) * kGapPx);
    return {width, heightForWidth(width)};
}

// The minimum allows 60 px per tile, with its height from the same width rule.
QSize SelectorInner::minimumSizeHint() const { return {kTiles * 60, heightForWidth(kTiles * 60)}; }

void SelectorInner::resizeEvent(QResizeEvent *)
{
    const qreal scale = _scaleFor(width());
    const QSizeF size = _tileSize(width());
    for (int i = 0; i < kTiles; ++i) {
        SelectableTile *t = tiles()[std::size_t(i)];
        t->setGeometry(QRectF(i * (size.width() + kGapPx), 0, size.width(), size.height()).toRect());
        if (auto *input = qobject_cast<InputSourceTile *>(t))
            input->tile()->setScale(scale);
        else if (auto *back = qobject_cast<ReturnSourceTile *>(t))
            back->setScale(scale);
    }
}
