/*
 * A timer owned by this object calls _measure once per period. Each call writes fresh pixel and
 * line counts for every send into the device's store and reports them.
 */
#include "dac_counters.h"

#include "dac_defaults.h"
#include "sim_device.h"

#include "dac/dac_protocol.h"

DacCounters::DacCounters(SimDevice &device, std::chrono::milliseconds period) : QObject(&device), _device(device)
{
    connect(&_timer, &QTimer::timeout, this, &DacCounters::_measure);
    _timer.start(period);
}

void DacCounters::_measure()
{
    // The bounds are inclusive, so the pixel count ranges over 2198 to 2202 around the nominal
    // 2200.
    std::uniform_int_distribution<int> jitter(-kPixelJitter, kPixelJitter);
    for (int n = 1; n <= dac_protocol::kSendCount; ++n) {
        const QString base = dac_protocol::base(n) + QLatin1Char('/');
        // One draw per send, so the sends wander independently.
        const OscArgs pixels{kSimPixelsPerLine + jitter(_drift)};
        // Each counter is both stored, so later queries see it, and reported to watchers.
        _device.setValue(base + dac_protocol::kPixelCount, pixels);
        _device.report(base + dac_protocol::kPixelCount, pixels);
        const OscArgs lines{kSimLinesPerFrame};
        _device.setValue(base + dac_protocol::kLineCount, lines);
        _device.report(base + dac_protocol::kLineCount, lines);
    }
}
