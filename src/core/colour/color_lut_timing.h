#pragma once
// Reply timeouts per attempt of the 3D LUT export and import; tests shrink them. The flash
// transfer itself uses the NorClient's own timing.

#include <chrono>

struct ColorLutTiming {
    std::chrono::milliseconds query{3000};       // picture controls, curves, grade values, status
    // The pre-erase of the LUT area and the apply: the device works through the whole blob.
    std::chrono::milliseconds eraseApply{20000};
};
