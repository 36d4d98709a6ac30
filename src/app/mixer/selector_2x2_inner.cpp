/*
 * Creates tiles for inputs 1 to kGridChoices - 1, then the return tile, and places them two per
 * row by index. On each resize the cell is split into four equal slots, and one scale, the smaller
 * of what a slot's width and height allow, clamped to 0.45..1.0, is applied to every tile's face.
 */
#include "selector_2x2_inner.h"

#include "mixer/mixer_protocol.h"
#include "video/format_tile_face.h"
#include "video/input_source_tile.h"
#include "video/input_tile.h"
#include "video/return_source_tile.h"

#include <algorithm>

namespace {

constexpr int kInputs = mixer_protocol::kGridChoices - 1;
constexpr qreal kTileFramePx = 8; // the selectable tile's inset around its content, both sides
constexpr qreal kMinScale = 0.45;
constexpr qreal kMaxScale = 1.0;

} // namespace

Selector2x2Inner::Selector2x2Inner(QWidget *parent) : SourceSelectorInner(parent)
{
    for (int input = 1; input <= kInputs; ++input)
        addTile(new InputSourceTile(input));
    addTile(new ReturnSourceTile);
}

QSize Selector2x2Inner::sizeHint() const
{
    // The preferred size assumes faces at 0.7 of their design size, plus each tile's frame inset
    // and one gap per direction.
    const qreal scale = 0.7;
    return QSizeF(2 * (FormatTileFace::kDesignWidth * scale + kTileFramePx) + kGapPx,
                  2 * (FormatTileFace::kDesignHeight * scale + kTileFramePx) + kGapPx)
        .toSize();
}

QSize Selector2x2Inner::minimumSizeHint() const { return {120, 90}; }

void Selector2x2Inner::resizeEvent(QResizeEvent *)
{
    const qreal tileWidth = (width() - kGapPx) / 2.0;
    const qreal tileHeight = (height() - kGapPx) / 2.0;
    const qreal scale = std::clamp(std::min((tileWidth - kTileFramePx) / FormatTileFace::kDesignWidth,
                                            (tileHeight - kTileFramePx) / FormatTileFace::kDesignHeight),
                                   kMinScale, kMaxScale);
    for (int i = 0; i < int(tiles().size()); ++i) {
        SelectableTile *t = tiles()[std::size_t(i)];
        // Tile i goes to column i % 2 and row i / 2: tile 2 starts the second row.
        t->setGeometry(QRectF((i % 2) * (tileWidth + kGapPx), (i / 2) * (tileHeight + kGapPx), tileWidth, tileHeight).toRect());
        if (auto *input = qobject_cast<InputSourceTile *>(t))
            input->tile()->setScale(scale);
        else if (auto *back = qobject_cast<ReturnSourceTile *>(t))
            back->setScale(scale);
    }
}
