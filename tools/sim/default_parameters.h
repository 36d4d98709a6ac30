#pragma once
// The values a freshly started device holds, so that a controller finds something plausible in
// every format tile, knob and query before anyone has set anything: input and output formats,
// the analog format, send sources, picture controls, tone curves, grade zones, shape values, the
// DAC colour-space matrices, text regions, the colour field, the texture and glitch stages, front panel and network settings, and
// the firmware version.

#include "link/osc_value.h"

#include <vector>

class SimDevice;

struct DefaultParameter {
    QString address;
    OscArgs value;
};

// The built-in table, in a stable order.
const std::vector<DefaultParameter> &defaultParameters();

// Stores every default in the device without telling anyone; a configuration reset returns to them.
void loadDefaultParameters(SimDevice &device);
