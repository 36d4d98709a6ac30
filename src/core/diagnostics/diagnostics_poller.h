#pragma once
// When the diagnostics card asks the device for a new report: once it has first been drawn, every
// refresh interval, when it becomes active, and when a device connects (whose reports are numbered
// afresh, so the chunks collected so far are dropped). Only while active (its page is the one
// shown) and connected: a hidden card costs the device nothing.

#include "diagnostics_timing.h"

#include <QObject>
#include <QTimer>

class DiagnosticsFeed;
class Network;

class DiagnosticsPoller : public QObject {
    Q_OBJECT
public:
    DiagnosticsPoller(DiagnosticsFeed &feed, Network &network, DiagnosticsTiming timing = {}, QObject *parent = nullptr);

    // The card has been drawn for the first time.
    void firstFrameShown();
    void setActive(bool active);
    bool isActive() const { return _active; }

private:
    void _request();
    void _onLinkChanged();

    DiagnosticsFeed &_feed;
    Network &_network;
    QTimer _refresh;
    bool _active = false;
    bool _wasConnected = false;
};
