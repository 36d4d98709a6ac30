/*
 * Keeps a send-and-region keyed placement hash and a per-send last-region hash in one process-wide
 * table; look-ups fall back to defaults without inserting anything.
 */
#include "sprite_region_table.h"

SpriteRegionTable &SpriteRegionTable::instance()
{
    // The function-local static is built on the first call and lives until the process exits.
    static SpriteRegionTable table;
    return table;
}

SpritePlacement SpriteRegionTable::placement(int send, int region) const
{
    // value() returns a default-constructed placement for an unknown pair and does not insert it.
    return _placements.value(qMakePair(send, region));
}

void SpriteRegionTable::setPlacement(int send, int region, const SpritePlacement &placement)
{
    _placements.insert(qMakePair(send, region), placement);
}

int SpriteRegionTable::lastRegion(int send) const
{
    return _lastRegions.value(send, sprite_panel_protocol::kDefaultRegion);
}

void SpriteRegionTable::setLastRegion(int send, int region)
{
    _lastRegions.insert(send, region);
}

void SpriteRegionTable::clearLiveState()
{
    // The loop edits the stored placements through references, leaving sprite and position alone.
    for (SpritePlacement &p : _placements) {
        p.live = false;
        p.scale = sprite_panel_protocol::kNativeScale;
        p.copper.reset();
    }
}

void SpriteRegionTable::clear()
{
    _placements.clear();
    _lastRegions.clear();
}
