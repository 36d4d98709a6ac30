#pragma once
// One part of the simulated device that answers its own addresses (flash, firmware, diagnostics,
// ...). The device offers every received message to its services in the order they were added;
// the first that handles it wins, and what nobody handles goes to the parameter store.

#include "link/osc_value.h"

class SimService {
public:
    virtual ~SimService() = default;
    // True when this service handled the message.
    virtual bool handle(const OscMessage &message) = 0;
};
