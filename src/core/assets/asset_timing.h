#pragma once
// Reply timeouts per attempt of the asset queries and preset commands; tests shrink them. The
// flash transfers themselves use the NorClient's own timing.

#include <chrono>

struct AssetTiming {
    std::chrono::milliseconds query{3000};         // counts, entries, infos, the slot erase
    std::chrono::milliseconds loadSave{60000};     // the device applies or snapshots its whole state
    std::chrono::milliseconds renameDelete{20000}; // the device rewrites a slot
};
