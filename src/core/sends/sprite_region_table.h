#pragma once
// Where each send's sprite regions stand: the sprite placed in a region, its position and scale,
// whether it is shown and which palette entry cycles. Kept for the whole process so that closing
// and reopening a send's sprite tab finds every region as it was left; the device's configuration
// reset clears what it clears on the device too (shown, scale, copper).

#include "sprite_panel_protocol.h"

#include <QHash>
#include <QPair>

#include <optional>

struct SpritePlacement {
    int sprite = 0;
    int x = sprite_panel_protocol::kDefaultX;
    int y = sprite_panel_protocol::kDefaultY;
    int scale = sprite_panel_protocol::kNativeScale;
    bool live = false;
    std::optional<int> copper; // the palette entry being colour-cycled
    bool operator==(const SpritePlacement &) const = default;
};

class SpriteRegionTable {
public:
    // The one every sprite panel of the process shares; tests may build their own.
    static SpriteRegionTable &instance();

    // The defaults for a region never touched.
    SpritePlacement placement(int send, int region) const;
    void setPlacement(int send, int region, const SpritePlacement &placement);

    // The region last selected on a send's panel (the first sprite region when none was).
    int lastRegion(int send) const;
    void setLastRegion(int send, int region);

    // After "/config/reset": nothing is shown, scaled or cycling any more; sprite choices,
    // positions and the selected regions stay.
    void clearLiveState();

    // Forgets everything (a fresh process).
    void clear();

private:
    QHash<QPair<int, int>, SpritePlacement> _placements;
    QHash<int, int> _lastRegions;
};
