#pragma once
// The DAC registers of every send as the device starts: each control of the DAC card at its
// initial value, and the two counters the device measures showing a 1080p signal.

#include "default_parameters.h"

#include <vector>

inline constexpr int kSimPixelsPerLine = 2200; // 1080p: 1920 active pixels and 280 of blanking
inline constexpr int kSimLinesPerFrame = 1125; // 1080 active lines and 45 of blanking

void addDacDefaults(std::vector<DefaultParameter> &table, int sendCount);
