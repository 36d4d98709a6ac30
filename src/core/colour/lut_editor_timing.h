#pragma once
// The curve editor's durations. Tests shrink them instead of waiting them out.

#include <chrono>

struct LutEditorTiming {
    // A press held this long without moving frees the point under it.
    std::chrono::milliseconds longPress{500};
    // A refused channel tap (R, G or B while linked) lights the link button this long.
    std::chrono::milliseconds linkHint{200};
    // A press that moves farther than this (pixels) is a drag, not a long press.
    static constexpr double kLongPressSlopPx = 10;
};
