#pragma once
// Finds DELVOs by DNS-SD and keeps the link connected to one without the user doing anything: at
// start, after the link drops, and whenever a device shows up. Remembers the last five endpoints it
// connected to, falls back to the default host name once searching times out, asks the user to pick
// when several unknown devices are visible, and offers a demo mode without a device.

#include "discovery_timing.h"
#include "endpoint.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

class DnsSdBrowse;
class DnsSdBrowser;
class Network;
class PreferenceStore;

// One announced device. Text form host + ":" + port.
struct NetworkAddress {
    QString host;                // an IP address as text, or a host name
    int port = link_limits::kDefaultDevicePort;
    std::optional<QString> name; // host name or service name
    QString text() const { return host + QLatin1Char(':') + QString::number(port); }
    bool operator==(const NetworkAddress &) const = default;
};

enum class DiscoveryPhase { searching, timedOut };

class DelvoDiscovery : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRecents = 5;

    // Starts at once (from the event loop): reads the recents, starts the search timeout, browses
    // and retries. The link, browser and store must outlive this object.
    DelvoDiscovery(Network &link, DnsSdBrowser &browser, PreferenceStore &preferences, DiscoveryTiming timing = {},
                   QString defaultHostName = QString::fromLatin1(kDefaultDeviceHostName), QObject *parent = nullptr);
    ~DelvoDiscovery() override;

    bool connected() const;
    QList<NetworkAddress> devices() const { return _devices; }
    QStringList recents() const { return _recents; }
    // Nothing unless connected; else the name of the announced device at the connected host, or
    // the label of the attempt that connected.
    std::optional<QString> connectedLabel() const;
    bool needsPicker() const;
    DiscoveryPhase phase() const { return _phase; }
    bool demoMode() const { return _demoMode; }
    bool isConnecting() const { return _connecting; }
    const QString &defaultHostName() const { return _defaultHostName; }

    void rescan();
    // The user chose a device: drop the current link and attempt this one.
    void connectTo(const QString &host, int port);
    void enterDemoMode();
    void exitDemoMode();

signals:
    void changed();

private:
    // One connection attempt of ours: where to, under which label, and the link generation its
    // connect started. The link's connection is ours while its generation is still that one.
    struct Attempt {
        QString host;
        int port = 0;
        QString label;
        quint64 generation = 0;
    };

    void _start();
    void _startBrowse();
    void _stopBrowse();
    void _restartBrowse();
    void _onServices();
    std::optional<NetworkAddress> _autoTarget() const;
    void _tryReconnect();
    QCoro::Task<> _tryReconnectAsync();
    QCoro::Task<bool> _connect(QString host, int port, QString label);
    QCoro::Task<bool> _waitConnected(quint64 generation);
    bool _isAwaitingAnswerFrom(const QString &host, int port) const;
    const Attempt *_currentAttempt() const;
    void _saveRecent(const QString &host, int port);
    void _startRetry();
    void _stopRetry();
    void _onRetryTick();
    void _restartTimeout();
    void _onTimeout();
    void _onNetworkChanged();

    Network &_link;
    DnsSdBrowser &_browser;
    PreferenceStore &_preferences;
    DiscoveryTiming _timing;
    QString _defaultHostName;

    std::unique_ptr<DnsSdBrowse> _browse;
    DiscoveryPhase _phase = DiscoveryPhase::searching;
    QList<NetworkAddress> _devices;
    QStringList _recents;
    bool _connecting = false;
    bool _wasConnected = false;
    bool _demoMode = false;
    // Our latest attempt; it names the connection only while the link is still the one it set up,
    // not once the address field has connected it elsewhere.
    std::optional<Attempt> _lastAttempt;
    QTimer _timeoutTimer;
    QTimer _retryTimer;
    bool _restartingBrowse = false;
    int _retryTicks = 0;
    // Bumped on destruction paths so attempts still waiting drop their results.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
