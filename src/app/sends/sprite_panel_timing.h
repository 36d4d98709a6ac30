#pragma once
// How long the sprite panel waits and shows things: the name requests' retries, the flash replies
// of palette reads and saves, and its notices.

#include "assets/nor_client.h"
#include "sends/sprite_name_requests.h"

#include <chrono>

struct SpritePanelTiming {
    SpriteNameTiming names;
    NorClient::Timing nor;
    std::chrono::milliseconds saving{2000};     // "Saving palette…"
    std::chrono::milliseconds saved{900};       // "Palette saved"
    std::chrono::milliseconds saveFailed{2000}; // "Palette save failed"
    std::chrono::milliseconds uploadNotice{3000}; // how an upload ended
};
