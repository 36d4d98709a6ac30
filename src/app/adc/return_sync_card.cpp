/*
 * Builds the Return Sync card: a column with the sync tiles and the genlock button, each wrapped
 * in a path segment for its own address. The tiles' mode decides whether the button can be
 * pressed.
 */
#include "return_sync_card.h"

#include "adc/adc_protocol.h"
#include "binding/osc_path_segment.h"
#include "controls/grid_tokens.h"
#include "genlock_button.h"
#include "mixer/return_protocol.h"
#include "sync_mode_tiles.h"

#include <QVBoxLayout>

#include <cmath>

SyncSettingsSection::SyncSettingsSection(QWidget *parent)
    : QWidget(parent), _tiles(new SyncModeTiles), _genlock(new GenlockButton)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new OscPathSegment(return_protocol::kSyncMode, _tiles));
    column->addWidget(new OscPathSegment(adc_protocol::kDacGenlock, _genlock));
    column->addStretch(1);
    // The connection covers later changes. The direct call covers the mode the tiles already hold,
    // since they emitted it while constructing, before anything was connected.
    connect(_tiles, &SyncModeTiles::modeChanged, _genlock, &GenlockButton::setSyncMode);
    _genlock->setSyncMode(_tiles->mode());
}

bool SyncSettingsSection::event(QEvent *event)
{
    if (refreshesGridTokens(event)) {
        const qreal u = GridTokens::of(this).u();
        // The gap is 1.5 grid units, so u = 8 gives 12 pixels.
        layout()->setSpacing(int(std::lround(1.5 * u)));
    }
    return QWidget::event(event);
}

ReturnSyncCard::ReturnSyncCard(QWidget *parent)
    : LabeledCard(QStringLiteral("Return Sync"), nullptr, parent), _section(new SyncSettingsSection)
{
    setContent(_section);
}
