#pragma once
// The device's diagnostics report: "/device/shell_info" without arguments is answered with a
// shell-style status dump in ANSI colours, cut into numbered chunks. Each chunk travels as
// "/device/shell_info" int sequence, int chunk index, int chunk count, blob bytes; the sequence
// grows by one per request so that a controller can tell reports apart. The chunks leave last
// first, as the device's network stack may deliver them, so controllers must order them by index.

#include "diagnostics/diagnostics_protocol.h"
#include "sim_service.h"

#include <QByteArray>
#include <QElapsedTimer>

class SimDevice;

class DiagnosticsService : public SimService {
public:
    explicit DiagnosticsService(SimDevice &device, int chunkBytes = diagnostics_protocol::kShellInfoChunkBytes);
    bool handle(const OscMessage &message) override;

    // The whole report as the device would print it on its console, from what it holds now.
    QByteArray report() const;

private:
    SimDevice &_device;
    int _chunkBytes;
    int _sequence = 0;
    QElapsedTimer _uptime;
};
