/*
 * Three mode tiles in a row, bound to one address. A tap only sends that tile's mode. Selection
 * changes only when a report comes back through readSyncMode and _setMode, which marks the
 * matching tile and emits modeChanged when the mode differs.
 */
#include "sync_mode_tiles.h"

#include "adc/adc_protocol.h"
#include "adc/adc_rules.h"
#include "controls/grid_tokens.h"
#include "sync_mode_tile.h"

#include <QHBoxLayout>

#include <cmath>

namespace {

struct TileRow {
    // Refers to the protocol's mode strings. Both the tile and the tap lambda keep their own
    // copies, so nothing outlives the constructor's array.
    const QString &mode;
    const char *caption;
    SyncPicture picture;
};

} // namespace

SyncModeTiles::SyncModeTiles(QWidget *parent)
    : QWidget(parent),
      _binding(new OscBinding(this, [this](const OscArgs &args) { return _onOscMessage(args); }))
{
    using namespace adc_protocol;
    const TileRow rows[] = {
        {kSyncLocked, "Sync locked\nto sends", SyncPicture::lock},
        {kSyncComponent, "Component\nsync (Y/G)", SyncPicture::componentPlugs},
        {kSyncExternal, "External H/V\nsync input", SyncPicture::externalPlugs},
    };
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (const TileRow &r : rows) {
        auto *tile = new SyncModeTile(r.mode, QString::fromUtf8(r.caption), r.picture,
                                      [this, mode = r.mode] { _binding->sendOsc(OscValue(mode)); });
        _tiles << tile;
        row->addWidget(tile, 1);
    }
    // _mode starts empty, so this selects the locked tile and emits modeChanged before anyone is
    // connected.
    _setMode(kSyncLocked);
}

OscStatus SyncModeTiles::_onOscMessage(const OscArgs &args)
{
    const std::optional<QString> mode = adc_rules::readSyncMode(args);
    if (!mode)
        return OscStatus::error;
    _setMode(*mode);
    return OscStatus::ok;
}

void SyncModeTiles::_setMode(const QString &mode)
{
    // Selection is refreshed even when the mode is unchanged. A mode that matches no tile leaves
    // none selected.
    for (SyncModeTile *tile : _tiles)
        tile->setSelected(tile->mode() == mode);
    if (mode == _mode)
        return;
    _mode = mode;
    emit modeChanged(_mode);
}

bool SyncModeTiles::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        layout()->setSpacing(int(std::lround(GridTokens::of(this).u())));
    return QWidget::event(event);
}
