#include "delvo_discovery.h"

#include "dns_sd_service_type.h"
#include "link/network.h"
#include "platform/dns_sd_browser.h"
#include "platform/preference_store.h"
#include "support/delvo_error.h"
#include "support/detached.h"
#include "support/one_shot.h"

#include <QHostAddress>
#include <QPointer>

namespace {

QString withoutTrailingDots(QString text)
{
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

bool isIpv4(const QString &address)
{
    QHostAddress parsed;
    return parsed.setAddress(address) && parsed.protocol() == QAbstractSocket::IPv4Protocol;
}

} // namespace

DelvoDiscovery::DelvoDiscovery(Network &link, DnsSdBrowser &browser, PreferenceStore &preferences,
                               DiscoveryTiming timing, QString defaultHostName, QObject *parent)
    : QObject(parent), _link(link), _browser(browser), _preferences(preferences), _timing(timing),
      _defaultHostName(std::move(defaultHostName))
{
    _wasConnected = _link.isConnected();
    _timeoutTimer.setSingleShot(true);
    connect(&_timeoutTimer, &QTimer::timeout, this, &DelvoDiscovery::_onTimeout);
    connect(&_retryTimer, &QTimer::timeout, this, &DelvoDiscovery::_onRetryTick);
    connect(&_link, &Network::changed, this, &DelvoDiscovery::_onNetworkChanged);
    QTimer::singleShot(0, this, &DelvoDiscovery::_start);
}

DelvoDiscovery::~DelvoDiscovery()
{
    *_alive = false;
    disconnect(&_link, nullptr, this, nullptr);
    _timeoutTimer.stop();
    _retryTimer.stop();
    _stopBrowse();
}

void DelvoDiscovery::_start()
{
    _recents = _preferences.stringList(kRecentEndpointsKey).value_or(QStringList{});
    _restartTimeout();
    _startBrowse();
    _startRetry();
}

bool DelvoDiscovery::connected() const
{
    return _link.isConnected();
}

const DelvoDiscovery::Attempt *DelvoDiscovery::_currentAttempt() const
{
    return _lastAttempt && _lastAttempt->generation == _link.generation() ? &*_lastAttempt : nullptr;
}

std::optional<QString> DelvoDiscovery::connectedLabel() const
{
    const Attempt *attempt = _currentAttempt();
    if (!connected() || !attempt)
        return std::nullopt;
    for (const auto &device : _devices) {
        if (device.host == attempt->host && device.name)
            return device.name;
    }
    return attempt->label;
}

bool DelvoDiscovery::needsPicker() const
{
    if (_demoMode)
        return false;
    return !connected() && !_connecting && _devices.size() > 1 && !_autoTarget();
}

void DelvoDiscovery::rescan()
{
    if (_demoMode)
        return;
    _restartTimeout();
    _startBrowse();
    _startRetry();
}

void DelvoDiscovery::connectTo(const QString &host, int port)
{
    if (_link.isConnected())
        _link.disconnect();
    runDetached([](DelvoDiscovery *self, QString host, int port) -> QCoro::Task<> {
        co_await self->_connect(host, port, host);
    }(this, host, port));
}

void DelvoDiscovery::enterDemoMode()
{
    if (_demoMode)
        return;
    _demoMode = true;
    _timeoutTimer.stop();
    _stopRetry();
    _stopBrowse();
    emit changed();
}

void DelvoDiscovery::exitDemoMode()
{
    if (!_demoMode)
        return;
    _demoMode = false;
    if (!connected()) {
        _restartTimeout();
        _startBrowse();
        _startRetry();
    }
    emit changed();
}

// --- browsing ---------------------------------------------------------------------------------------

void DelvoDiscovery::_startBrowse()
{
    if (_browse || _demoMode)
        return;
    _browse = _browser.browse(QString::fromLatin1(kDelvoServiceType));
    if (!_browse)
        return; // no daemon: the retry ticks start it again
    connect(_browse.get(), &DnsSdBrowse::servicesChanged, this, &DelvoDiscovery::_onServices);
    _onServices();
}

void DelvoDiscovery::_stopBrowse()
{
    _browse.reset();
}

void DelvoDiscovery::_restartBrowse()
{
    if (_restartingBrowse || _demoMode)
        return;
    _restartingBrowse = true;
    _stopBrowse();
    _startBrowse();
    _restartingBrowse = false;
}

void DelvoDiscovery::_onServices()
{
    if (!_browse)
        return;
    QList<NetworkAddress> found;
    QSet<QString> taken;
    for (const DnsSdService &service : _browse->services()) {
        if (!service.port)
            continue;
        QString address;
        if (!service.addresses.isEmpty()) {
            const auto v4 = std::find_if(service.addresses.begin(), service.addresses.end(), isIpv4);
            address = v4 != service.addresses.end() ? *v4 : service.addresses.first();
        } else {
            address = service.hostName;
        }
        address = withoutTrailingDots(address);
        if (address.isEmpty())
            continue;
        QString name = withoutTrailingDots(!service.hostName.isEmpty() ? service.hostName : service.serviceName);
        NetworkAddress device{address, *service.port, name.isEmpty() ? std::nullopt : std::optional(name)};
        if (taken.contains(device.text()))
            continue;
        taken.insert(device.text());
        found.append(device);
    }
    _devices = found;
    _tryReconnect();
    emit changed();
}

// --- connecting -------------------------------------------------------------------------------------

std::optional<NetworkAddress> DelvoDiscovery::_autoTarget() const
{
    if (_devices.isEmpty())
        return std::nullopt;
    for (const QString &recent : _recents) {
        const auto endpoint = parseStoredEndpoint(recent);
        if (!endpoint)
            continue;
        for (const auto &device : _devices) {
            if (device.host == endpoint->host && device.port == endpoint->port)
                return device;
        }
    }
    if (_devices.size() == 1)
        return _devices.first();
    return std::nullopt;
}

void DelvoDiscovery::_tryReconnect()
{
    // A connection the user started from the address field waits for its answer undisturbed:
    // an attempt of ours would replace it.
    if (connected() || _connecting || _demoMode || _link.isConnecting())
        return;
    runDetached(_tryReconnectAsync());
}

QCoro::Task<> DelvoDiscovery::_tryReconnectAsync()
{
    const auto alive = _alive;
    if (const auto target = _autoTarget()) {
        co_await _connect(target->host, target->port, target->name.value_or(target->host));
        co_return;
    }
    if (!_devices.isEmpty())
        co_return; // several unknown devices: the user picks
    if (!_recents.isEmpty()) {
        if (const auto recent = parseStoredEndpoint(_recents.first())) {
            const bool ok = co_await _connect(recent->host, recent->port, recent->host);
            if (!*alive || ok)
                co_return;
        }
    }
    if (_phase == DiscoveryPhase::timedOut)
        co_await _connect(_defaultHostName, link_limits::kDefaultDevicePort, _defaultHostName);
}

QCoro::Task<bool> DelvoDiscovery::_connect(QString host, int port, QString label)
{
    if (_connecting || connected() || _demoMode)
        co_return connected();
    const auto alive = _alive;
    _connecting = true;
    emit changed();
    bool ok = false;
    try {
        // A device slower to answer than one wait is given another on the socket already bound
        // to it: binding anew would throw away the answer on its way and start the handshake over.
        if (_isAwaitingAnswerFrom(host, port)) {
            _lastAttempt->label = label;
        } else {
            // The connect bumps the link's generation once, at its start; any later bump is a
            // connect or disconnect of someone else's.
            const quint64 generation = _link.generation() + 1;
            co_await _link.connect(host, port, ConnectOptions{.userInitiated = false});
            if (*alive)
                _lastAttempt = Attempt{host, port, label, generation};
        }
        if (*alive)
            ok = co_await _waitConnected(_lastAttempt->generation);
    } catch (const DelvoError &) {
        ok = false; // name lookup or bind failed: the next retry tick tries again
    }
    if (!*alive)
        co_return false;
    _connecting = false;
    emit changed();
    co_return ok;
}

bool DelvoDiscovery::_isAwaitingAnswerFrom(const QString &host, int port) const
{
    // Still our attempt's link means nobody connected or disconnected it since the attempt bound
    // its socket; not connected means the device has not answered on it yet.
    const Attempt *attempt = _currentAttempt();
    return attempt && attempt->host == host && attempt->port == port && !_link.isConnected();
}

QCoro::Task<bool> DelvoDiscovery::_waitConnected(quint64 generation)
{
    // Neither this object nor the link is touched after the wait unless it is still alive: the
    // window may close while an attempt waits.
    const QPointer<Network> link(&_link);
    // Only an answer on the link this attempt set up counts: once someone else connects it
    // elsewhere, the attempt is over.
    auto ours = [link, generation] { return link && link->generation() == generation; };
    if (!ours())
        co_return false;
    if (link->isConnected())
        co_return true;
    OneShot settled;
    QObject::connect(link, &Network::changed, &settled, [link, ours, &settled] {
        if (!ours() || link->isConnected())
            settled.fire();
    });
    co_await settled.wait(_timing.connectWait);
    co_return ours() && link->isConnected();
}

void DelvoDiscovery::_saveRecent(const QString &host, int port)
{
    const QString endpoint = formatEndpoint({host, port});
    _recents.removeAll(endpoint);
    _recents.prepend(endpoint);
    while (_recents.size() > kMaxRecents)
        _recents.removeLast();
    _preferences.setStringList(kRecentEndpointsKey, _recents);
}

// --- timers -----------------------------------------------------------------------------------------

void DelvoDiscovery::_startRetry()
{
    if (_demoMode)
        return;
    _retryTimer.stop();
    _retryTicks = 0;
    _tryReconnect();
    _retryTimer.start(_timing.retryInterval);
}

void DelvoDiscovery::_stopRetry()
{
    _retryTimer.stop();
}

void DelvoDiscovery::_onRetryTick()
{
    if (_devices.isEmpty()) {
        // While nothing is found the browse starts over every second tick: some daemons only report
        // a device that appeared after the browse began once it is asked again.
        if (_retryTicks++ % 2 == 0)
            _restartBrowse();
    }
    _tryReconnect();
}

void DelvoDiscovery::_restartTimeout()
{
    _timeoutTimer.stop();
    if (_phase != DiscoveryPhase::searching) {
        _phase = DiscoveryPhase::searching;
        emit changed();
    }
    _timeoutTimer.start(_timing.searchTimeout);
}

void DelvoDiscovery::_onTimeout()
{
    if (connected() || _demoMode)
        return;
    _phase = DiscoveryPhase::timedOut;
    emit changed();
}

void DelvoDiscovery::_onNetworkChanged()
{
    const bool now = connected();
    if (!_wasConnected && now) {
        _timeoutTimer.stop();
        _stopRetry();
        // Remembered as soon as the device answers on a socket of ours, even when that answer came
        // after the attempt stopped waiting for it.
        const Attempt *attempt = _currentAttempt();
        if (attempt)
            _saveRecent(attempt->host, attempt->port);
        const bool hostAnnounced = attempt && std::any_of(_devices.begin(), _devices.end(), [attempt](const auto &d) {
                                       return d.host == attempt->host;
                                   });
        if (!hostAnnounced)
            _restartBrowse();
    } else if (_wasConnected && !now && !_demoMode) {
        _restartTimeout();
        _startRetry();
    }
    _wasConnected = now;
    emit changed();
}
