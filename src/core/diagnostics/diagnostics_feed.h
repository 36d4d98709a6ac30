#pragma once
// The device's diagnostics report as it arrives: listens to "/device/shell_info", puts the chunks
// together and tells when a report is complete. Used by the diagnostics card and by delvoctl.

#include "diagnostics_reassembly.h"

#include <QObject>

class Network;
class OscRegistry;

class DiagnosticsFeed : public QObject {
    Q_OBJECT
public:
    DiagnosticsFeed(Network &network, OscRegistry &registry, QObject *parent = nullptr);
    ~DiagnosticsFeed() override;

    // Asks the device for a report; false (nothing sent) while the link is not connected.
    bool requestReport();
    // Forgets the chunks collected so far (another device, or the same one restarted, numbers its
    // reports afresh); the last complete report stays.
    void clearBuffer() { _reassembly.clearBuffer(); }

    // The last complete report as the device sent it, escape sequences and all; empty until one is.
    const QString &report() const { return _reassembly.report(); }

signals:
    // A report was completed (possibly the same text again).
    void reportChanged();

private:
    void _onChunk(const OscArgs &args);

    Network &_network;
    OscRegistry &_registry;
    DiagnosticsReassembly _reassembly;
};
