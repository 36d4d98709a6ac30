#pragma once
// The texture and glitch stages as the device starts: texture off on every send and on the output,
// the glitch stage of every send in its reset state, and send 1's Rect Copy square in the middle
// of the frame.

#include "default_parameters.h"

#include <vector>

void addEffectsDefaults(std::vector<DefaultParameter> &table, int sendCount);
