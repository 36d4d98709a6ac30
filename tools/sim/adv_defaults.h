#pragma once
// The analog decoder's adjustments as the device starts: windows and offsets centred, phase 0, DLL
// and anti-alias filter off (the widest cutoff index 0), automatic gain on at unity.

#include "default_parameters.h"

#include <vector>

void addAdvDefaults(std::vector<DefaultParameter> &table);
