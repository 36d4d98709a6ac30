#include "live_changes.h"

#include "dac_counters.h"
#include "sim_device.h"

LiveChanges::LiveChanges(SimDevice &device, std::chrono::milliseconds period) : QObject(&device), _device(device)
{
    connect(&_timer, &QTimer::timeout, this, &LiveChanges::_step);
    _timer.start(period);
    new DacCounters(device); // owned by the device
}

const std::vector<std::vector<LiveChanges::Update>> &LiveChanges::cycle()
{
    // A plugged-in source shows its format before it counts as connected, as the device's
    // receiver locks first and then raises the flag.
    static const std::vector<std::vector<Update>> steps = {
        {{"/input/4/resolution", {"720x576"}},
         {"/input/4/framerate", {25.0}},
         {"/input/4/interlaced", {true}},
         {"/input/4/connected", {true}}},
        {{"/input/1/framerate", {50.0}}},
        {{"/return/tbc/source_valid", {false}}}, // the return's source loses sync for a while
        {{"/input/4/connected", {false}}},
        {{"/input/1/framerate", {59.94}}},
        {{"/return/tbc/source_valid", {true}}},
    };
    return steps;
}

void LiveChanges::_step()
{
    for (const Update &u : cycle()[_next]) {
        _device.setValue(u.address, u.value);
        _device.report(u.address, u.value);
    }
    _next = (_next + 1) % cycle().size();
}
