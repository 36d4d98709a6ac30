#pragma once
// How often the shape canvas talks to the device.

#include "color_field_link.h"

#include <chrono>

struct ShapeTiming {
    // The warp LUT preview is asked for at most this often, and only while something changes.
    std::chrono::milliseconds lutPollInterval{66};
    // Text positions dragged on the canvas go out at most this often; the last always goes.
    std::chrono::milliseconds textSendInterval{32};
    // The colour field's cells go out at most this often.
    ColorFieldTiming colorField;
};
