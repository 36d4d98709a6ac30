/*
 * Keeps a UDP link to one device. connect() resolves the host, binds a fresh socket and sends
 * "/sync", and "/ack" is probed until the device answers; after that a keep-alive runs, and the
 * watchdog drops the link after too long a silence. Outgoing messages go straight to the ordered
 * writer or wait in _txQueue, which is flushed at most once per flushInterval as one message or as
 * bundles. Incoming datagrams from the device's address are read in bounded passes, parsed as OSC
 * and handed to the registry. A generation counter makes a connect whose look-up was overtaken end
 * without touching state.
 */
#include "network.h"

#include "osc_bundle.h"
#include "osc_log_sink.h"
#include "osc_writer.h"
#include "registry/osc_registry.h"
#include "support/console.h"
#include "support/delvo_error.h"
#include "support/error_hooks.h"

#include <QNetworkDatagram>
#include <QSocketNotifier>
#include <QUdpSocket>

namespace {

const QString kSync = QStringLiteral("/sync");
const QString kAck = QStringLiteral("/ack");
constexpr std::string_view kAckBytes = "/ack";
const QString kFirmwarePrefix = QStringLiteral("/firmware");

// True when the last two non-empty pieces of the address are "lut" and "Y": the device must never
// receive such a message.
bool isLutYAddress(QStringView address)
{
    // Walks back from the end one slash at a time and keeps up to two non-empty pieces, so doubled
    // or trailing slashes are skipped. Example: "/a/lut/Y/" yields an empty tail, then "Y", then
    // "lut", and matches.
    QStringView pieces[2];
    int found = 0;
    qsizetype end = address.size();
    while (found < 2 && end > 0) {
        const qsizetype slash = address.lastIndexOf(u'/', end - 1);
        const QStringView piece = address.sliced(slash + 1, end - slash - 1);
        if (!piece.isEmpty())
            pieces[found++] = piece;
        if (slash < 0)
            break;
        end = slash;
    }
    return found == 2 && pieces[0] == u"Y" && pieces[1] == u"lut";
}

// Keeps these out of the traffic log: "/ack", "/sync", every address starting with "/firmware",
// any address containing "/nor/", and any message with a blob or null argument.
bool isLoggable(const QString &address, const OscArgs &args)
{
    if (address == kAck || address == kSync || address.startsWith(kFirmwarePrefix) || address.contains(u"/nor/"))
        return false;
    for (const OscValue &v : args) {
        if (v.isBytes() || v.isNull())
            return false;
    }
    return true;
}

} // namespace

Network::Network(OscRegistry &registry, LinkTiming timing, std::shared_ptr<HostResolver> resolver, QObject *parent)
    : QObject(parent), _registry(registry), _timing(timing),
      _resolver(resolver ? std::move(resolver) : std::make_shared<SystemHostResolver>()),
      _writer([this](const QByteArray &bytes, const QHostAddress &address, quint16 port) {
          // This is one write attempt for the ordered writer. A whole datagram written counts as
          // written, and a short write or a TemporaryError counts as a full buffer to retry once
          // the socket is writable. Anything else counts as failed.
          const qint64 written = _socket->writeDatagram(bytes, address, port);
          if (written == bytes.size())
              return OrderedDatagramWriter::Attempt::written;
          if (written >= 0 || _socket->error() == QAbstractSocket::TemporaryError)
              return OrderedDatagramWriter::Attempt::full;
          return OrderedDatagramWriter::Attempt::failed;
      })
{
    // The probe and keep-alive timers both send "/ack". _onAck stops the probe and starts the
    // keep-alive, so once the device has answered only the slower timer runs.
    _probeTimer.setInterval(_timing.probeInterval);
    QObject::connect(&_probeTimer, &QTimer::timeout, this, &Network::_sendAck);
    _keepAliveTimer.setInterval(_timing.keepAliveInterval);
    QObject::connect(&_keepAliveTimer, &QTimer::timeout, this, &Network::_sendAck);
    _watchdogTimer.setInterval(_timing.watchdogInterval);
    QObject::connect(&_watchdogTimer, &QTimer::timeout, this, &Network::_onWatchdog);
    _drainTimer.setSingleShot(true);
    // With an interval of zero, a drain cut off at kDatagramsPerPass resumes on the next turn of
    // the event loop, after other pending events have run.
    _drainTimer.setInterval(0);
    QObject::connect(&_drainTimer, &QTimer::timeout, this, [this] {
        if (_socket)
            _drainIncomingDatagrams();
    });
    _flushTimer.setSingleShot(true);
    _flushTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&_flushTimer, &QTimer::timeout, this, &Network::_flushTxQueue);
    _logTimer.setSingleShot(true);
    _logTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&_logTimer, &QTimer::timeout, this, &Network::_flushLog);
}

Network::~Network()
{
    _cancelTimersAndQueues();
    _closeSocket();
}

bool Network::isConnected() const
{
    // The link counts as connected only once the device has answered "/ack" since the last
    // connect. Until then sendOscMessage lets through only "/sync" and "/ack".
    return _socket && _deviceAddress && _devicePort && _acknowledged;
}

bool Network::isConnecting() const
{
    return _userConnecting && _socket && !_acknowledged;
}

quint16 Network::localPort() const
{
    return _socket ? _socket->localPort() : 0;
}

QString Network::_normalizeHost(const QString &host)
{
    QString h = host.trimmed();
    while (h.endsWith(QLatin1Char('.')))
        h.chop(1);
    return h;
}

void Network::_cancelTimersAndQueues()
{
    _probeTimer.stop();
    _watchdogTimer.stop();
    _keepAliveTimer.stop();
    _drainTimer.stop();
    _flushTimer.stop();
    _txQueue.clear();
    _lastFlush.reset();
    // Datagrams still waiting in the writer are dropped as well, together with the write
    // notification that would have resumed them.
    _writer.clear();
    _setWriteNotification(false);
}

void Network::_closeSocket()
{
    delete _writeNotifier;
    _writeNotifier = nullptr;
    if (_socket) {
        QUdpSocket *old = _socket;
        _socket = nullptr;
        old->disconnect(this);
        old->close();
        // A socket may be closed from inside its own read handler; let that handler return first.
        old->deleteLater();
    }
}

QCoro::Task<> Network::connect(QString host, int port, ConnectOptions options)
{
    const QString normalized = _normalizeHost(host);
    if (normalized.isEmpty())
        throw DelvoError(QStringLiteral("Host is empty"));
    // Each connect and disconnect advances the generation. Example: a connect to a, then a connect
    // to b before a resolves; a's look-up comes back with 1 against 2 and returns without binding.
    const quint64 generation = ++_generation;
    if (options.userInitiated) {
        _userConnecting = true;
        emit changed();
    }
    // The object may be destroyed while the look-up is awaited. self is then null and the work
    // after the await stops.
    QPointer<Network> self(this);
    try {
        // The old link is torn down before the look-up, so while the look-up runs no timer or
        // queued datagram still serves the previous device.
        _cancelTimersAndQueues();
        _acknowledged = false;
        _closeSocket();

        std::optional<QHostAddress> address = co_await _resolve(normalized);
        if (!self || generation != _generation)
            co_return;
        if (!address)
            throw DelvoError(QStringLiteral("No IP address found for ") + normalized);
        if (port < 1 || port > 65535)
            throw DelvoError(QStringLiteral("Invalid port: %1").arg(port));

        _deviceAddress = address;
        _devicePort = port;
        auto *socket = new QUdpSocket(this);
        // Binds the wildcard address of the resolved address's family, on port 0 so the system
        // picks the port.
        const QHostAddress any = address->protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress(QHostAddress::AnyIPv6)
                                                                                      : QHostAddress(QHostAddress::AnyIPv4);
        // Binding a UDP socket completes (or fails) at once here, so it needs no time limit of its own.
        if (!socket->bind(any, 0)) {
            const QString why = socket->errorString();
            delete socket;
            throw DelvoError(QStringLiteral("Failed to bind UDP socket: ") + why);
        }
        _socket = socket;
        QObject::connect(socket, &QUdpSocket::readyRead, this, &Network::_onReadyRead);
        // Silence is counted from this connect, not from the previous link's last message.
        _lastReceived = Clock::now();

        // "/sync" goes out although nothing is acknowledged yet, because sendOscMessage exempts
        // it. The probe then repeats "/ack" every probeInterval until the device answers.
        sendOscMessage(kSync);
        _probeTimer.start();
        _watchdogTimer.start();
        emit changed();
    } catch (...) {
        // Only the latest connect that the user started clears the connecting flag. The error goes
        // on to the caller in every case.
        if (self && options.userInitiated && generation == _generation) {
            _userConnecting = false;
            emit changed();
        }
        throw;
    }
}

// A literal IP address is used as it is. Otherwise IPv4 is asked first, then IPv6, each with its
// own lookupTimeout, so with 2000 ms a failing look-up takes up to 4 s.
QCoro::Task<std::optional<QHostAddress>> Network::_resolve(QString host)
{
    QHostAddress literal;
    if (literal.setAddress(host))
        co_return literal;
    // Copies, so nothing of this object is touched after an await.
    auto resolver = _resolver;
    const auto timeout = _timing.lookupTimeout;
    for (auto family : {QAbstractSocket::IPv4Protocol, QAbstractSocket::IPv6Protocol}) {
        const QList<QHostAddress> found = co_await resolver->lookup(host, family, timeout);
        if (!found.isEmpty())
            co_return found.front();
    }
    co_return std::nullopt;
}

void Network::disconnect()
{
    _cancelTimersAndQueues();
    _userConnecting = false;
    ++_generation;
    _closeSocket();
    _deviceAddress.reset();
    _devicePort.reset();
    _acknowledged = false;
    emit changed();
}

void Network::suppressTimeoutsFor(std::chrono::milliseconds duration)
{
    _timeoutsSuppressedUntil = Clock::now() + duration;
}

// Returns false for a "lut"/"Y" address, when the link is not connected (apart from "/sync" and
// "/ack"), or when an immediate send fails. A queued message returns true.
bool Network::sendOscMessage(const QString &address, const OscArgs &args, SendOptions options)
{
    if (isLutYAddress(address))
        return false;
    if (!isConnected() && address != kSync && address != kAck) {
        consoleLine(QStringLiteral("Not connected"));
        return false;
    }
    QByteArray bytes = osc::encodeMessage(address, args);
    _logSend(address, args);
    // Link control, firmware and non-scalar messages skip the pacing queue. The rest wait for the
    // next flush.
    if (_bypassCoalescing(address, args, options.immediate))
        return _sendBytesNow(bytes);
    _enqueueThrottled(std::move(bytes));
    return true;
}

void Network::sendOscBundle(const QList<OscMessage> &messages)
{
    if (messages.isEmpty())
        return;
    if (!isConnected()) {
        consoleLine(QStringLiteral("Not connected"));
        return;
    }
    QList<QByteArray> encoded;
    encoded.reserve(messages.size());
    for (const OscMessage &m : messages)
        encoded.append(osc::encodeMessage(m.address, m.args));
    for (const OscMessage &m : messages)
        _logSend(m.address, m.args);
    _sendMessagesAsBundles(encoded);
}

bool Network::sendOscMessages(const QList<OscMessage> &messages)
{
    if (messages.isEmpty())
        return false;
    if (!isConnected()) {
        consoleLine(QStringLiteral("Not connected"));
        return false;
    }
    QList<QByteArray> encoded;
    encoded.reserve(messages.size());
    for (const OscMessage &m : messages)
        encoded.append(isLutYAddress(m.address) ? QByteArray() : osc::encodeMessage(m.address, m.args));
    bool taken = false;
    bool queued = false;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const OscMessage &m = messages[i];
        if (encoded[i].isEmpty())
            continue;
        taken = true;
        _logSend(m.address, m.args);
        // A bypassing message leaves at once and can overtake earlier messages of this list that
        // are still waiting in the queue.
        if (_bypassCoalescing(m.address, m.args, false)) {
            _sendBytesNow(encoded[i]);
            continue;
        }
        _txQueue.append(std::move(encoded[i]));
        queued = true;
    }
    // A single flush request after the loop lets every queued message of this call leave in the
    // same flush, as bundles when there are several.
    if (queued)
        _flushWhenDue();
    return taken;
}

bool Network::_bypassCoalescing(const QString &address, const OscArgs &args, bool immediate) const
{
    if (immediate || address == kSync || address == kAck || address.startsWith(kFirmwarePrefix))
        return true;
    for (const OscValue &v : args) {
        if (!v.isNumber() && !v.isString() && !v.isBool())
            return true;
    }
    return false;
}

void Network::_enqueueThrottled(QByteArray bytes)
{
    _txQueue.append(std::move(bytes));
    _flushWhenDue();
}

void Network::_flushWhenDue()
{
    const auto now = Clock::now();
    // Flushes now when there has been no flush yet or flushInterval has passed. Otherwise one
    // timer covers the rest of the window: with 33 ms and the last flush 10 ms ago, it fires in 23
    // ms. Rounding up keeps the timer from firing early.
    if (!_lastFlush || now - *_lastFlush >= _timing.flushInterval) {
        _flushTxQueue();
        return;
    }
    if (!_flushTimer.isActive()) {
        const auto due = *_lastFlush + _timing.flushInterval - now;
        _flushTimer.start(std::chrono::ceil<std::chrono::milliseconds>(due));
    }
}

void Network::_flushTxQueue()
{
    _flushTimer.stop();
    _lastFlush = Clock::now();
    if (_txQueue.isEmpty())
        return;
    // The queue is emptied before the socket is checked, so without a device address the taken
    // messages are discarded.
    const QList<QByteArray> queue = std::exchange(_txQueue, {});
    if (!_socket || !_deviceAddress || !_devicePort)
        return;
    if (queue.size() == 1)
        _sendBytesNow(queue.front());
    else
        _sendMessagesAsBundles(queue);
}

// Groups greedily. Each message costs its size plus 4 bytes on top of the bundle header, and a
// group closes when the next message would pass maxBytes. A group always takes at least one
// message. Example: three 600-byte messages with maxBytes 1400 give {2, 1} when the header is at
// most 192 bytes.
std::vector<int> Network::bundleSizes(std::span<const QByteArray> messages, int maxBytes)
{
    std::vector<int> groups;
    qsizetype running = osc::kBundleHeaderBytes;
    int inGroup = 0;
    for (const QByteArray &m : messages) {
        const qsizetype cost = m.size() + 4;
        if (inGroup > 0 && running + cost > maxBytes) {
            groups.push_back(inGroup);
            inGroup = 0;
            running = osc::kBundleHeaderBytes;
        }
        ++inGroup;
        running += cost;
    }
    if (inGroup > 0)
        groups.push_back(inGroup);
    return groups;
}

void Network::_sendMessagesAsBundles(const QList<QByteArray> &messages)
{
    std::span<const QByteArray> rest(messages.constData(), size_t(messages.size()));
    for (int count : bundleSizes(rest, link_limits::kMaxBundleBytes)) {
        _sendBytesNow(osc::encodeBundle(rest.first(size_t(count))));
        rest = rest.subspan(size_t(count));
    }
}

bool Network::_sendBytesNow(const QByteArray &bytes)
{
    if (!_socket || !_deviceAddress || !_devicePort)
        return false;
    // waiting means the writer holds this datagram behind earlier ones. Write notification then
    // resumes the backlog, and the send counts as done.
    switch (_writer.send(bytes, *_deviceAddress, quint16(*_devicePort))) {
    case OrderedDatagramWriter::Result::written:
        return true;
    case OrderedDatagramWriter::Result::waiting:
        _setWriteNotification(true);
        return true;
    // When the writer's backlog is full the newest datagram is dropped, and older ones keep their
    // place.
    case OrderedDatagramWriter::Result::dropped:
        consoleLine(QStringLiteral("Send buffer full (%1 datagrams, %2 bytes waiting); dropped the newest, %3 bytes")
                        .arg(_writer.pendingCount())
                        .arg(_writer.pendingBytes())
                        .arg(bytes.size()));
        return false;
    case OrderedDatagramWriter::Result::failed:
        _failWrites(_socket->errorString());
        return false;
    }
    return false;
}

void Network::_failWrites(const QString &why)
{
    consoleLine(QStringLiteral("Socket write error: ") + why);
    _writer.clear();
    _setWriteNotification(false);
}

void Network::_setWriteNotification(bool enabled)
{
    if (enabled && !_writeNotifier && _socket) {
        _writeNotifier = new QSocketNotifier(_socket->socketDescriptor(), QSocketNotifier::Write, this);
        QObject::connect(_writeNotifier, &QSocketNotifier::activated, this, &Network::_onWritable);
    }
    if (_writeNotifier)
        _writeNotifier->setEnabled(enabled);
}

// Writes the held datagrams out in order. Write notification goes off as soon as nothing is
// waiting.
void Network::_onWritable()
{
    if (!_socket || !_writer.hasPending()) {
        _setWriteNotification(false);
        return;
    }
    if (!_writer.resume()) {
        _failWrites(_socket->errorString());
        return;
    }
    if (!_writer.hasPending())
        _setWriteNotification(false);
}

void Network::_onReadyRead()
{
    auto *source = qobject_cast<QUdpSocket *>(sender());
    if (source && source != _socket) {
        while (source->hasPendingDatagrams()) // a socket we already left: discard its traffic
            source->receiveDatagram();
        return;
    }
    _drainIncomingDatagrams();
}

void Network::_drainIncomingDatagrams()
{
    // The socket is rechecked on every round, because a handler may disconnect or reconnect and
    // this socket is then no longer read.
    QPointer<QUdpSocket> socket = _socket;
    int handled = 0;
    // Read until a read finds nothing: asking first whether a datagram waits would cost one more
    // system call for every datagram, on the path of every acknowledgement of a transfer.
    while (socket && socket == _socket) {
        if (handled == link_limits::kDatagramsPerPass) {
            _scheduleDatagramDrain();
            break;
        }
        const std::optional<ReceivedDatagram> datagram = _datagrams.read(*socket);
        if (!datagram)
            break;
        ++handled;
        _handleDatagram(*datagram);
    }
    if (handled > 0)
        emit receivePassFinished(handled);
}

void Network::_scheduleDatagramDrain()
{
    if (!_drainTimer.isActive())
        _drainTimer.start();
}

void Network::_handleDatagram(const ReceivedDatagram &datagram)
{
    // Only datagrams from the device's address are handled. TolerantConversion lets an IPv4-mapped
    // IPv6 sender match an IPv4 address.
    if (!_deviceAddress || !datagram.sender.isEqual(*_deviceAddress, QHostAddress::TolerantConversion))
        return;
    const QByteArray &data = datagram.bytes;
    const std::span<const char> bytes(data.constData(), size_t(data.size()));
    try {
        if (osc::isBundle(bytes)) {
            _handleOscBundle(bytes);
            return;
        }
        osc::OscMessageView view;
        osc::DecodeFailure failure;
        if (!view.parse(bytes, &failure))
            throw DelvoError(failure.text());
        _handleOscMessage(view);
    } catch (...) {
        // Whatever a listener throws stops at the datagram: an error escaping into the event loop
        // would end the program.
        consoleLine(QStringLiteral("Error parsing packet (%1) from %2:%3")
                        .arg(errorText(std::current_exception()), datagram.sender.toString())
                        .arg(datagram.senderPort));
    }
}

void Network::_handleOscBundle(std::span<const char> data)
{
    osc::forEachBundleElement(data, [this](std::span<const char> element) {
        if (osc::isBundle(element))
            return; // nested bundles are not processed
        osc::OscMessageView view;
        osc::DecodeFailure failure;
        if (!view.parse(element, &failure)) {
            consoleLine(QStringLiteral("Bundle element parse error: ") + failure.text());
            return;
        }
        // One element's failing listener must not cost the elements after it.
        try {
            _handleOscMessage(view);
        } catch (...) {
            consoleLine(QStringLiteral("Bundle element parse error: ") + errorText(std::current_exception()));
        }
    });
}

void Network::_handleOscMessage(const osc::OscMessageView &message)
{
    // Any well-formed message resets the silence clock, not just "/ack". A datagram that fails to
    // parse does not reset it.
    _lastReceived = Clock::now();
    if (message.address() == kAckBytes) {
        emit messageReceived(kAck, message.args());
        _onAck();
        return;
    }
    // Every report of the device comes this way: a known address is stored without building text.
    if (OscParam *param = _registry.storeReceived(message)) {
        emit messageReceived(param->address, param->value);
        _registry.dispatchStored(*param);
        return;
    }
    const QString address = message.addressString();
    const OscArgs args = message.args();
    emit messageReceived(address, args);
    _registry.dispatch(address, args);
}

void Network::_onAck()
{
    _acknowledged = true;
    _userConnecting = false;
    _probeTimer.stop();
    // start() restarts a running timer, so every "/ack" pushes the next keep-alive a full
    // keepAliveInterval away.
    _keepAliveTimer.start();
    emit changed();
}

void Network::_sendAck()
{
    sendOscMessage(kAck);
}

void Network::_onWatchdog()
{
    const auto now = Clock::now();
    if (_timeoutsSuppressedUntil && now < *_timeoutsSuppressedUntil)
        return;
    if (!_lastReceived)
        return;
    // Silence is counted in whole units, rounded down. With a 1000 ms unit and a limit of 10, 10.9
    // s gives 10 and passes, while 11.0 s gives 11 and drops the link.
    auto silent = [&] { return (now - *_lastReceived) / _timing.silenceUnit > _timing.silenceLimitUnits; };
    if (!silent())
        return;
    // The loop may have been busy past the limit (a window being built) with the device's answer
    // already waiting on the socket, and this timer came round before the socket was read: what
    // has arrived counts before the device is called silent.
    if (_socket && _socket->hasPendingDatagrams())
        _drainIncomingDatagrams();
    // This is checked again after the drain, because a drained message resets _lastReceived and a
    // handler may have closed the socket.
    if (_socket && _lastReceived && silent()) {
        consoleLine(QStringLiteral("No msg received in 10s; disconnecting"));
        disconnect();
    }
}

// Only the newest message of each window is kept. With 50 ms, three messages 5 ms apart in a fresh
// window log the first at once and the third when the timer fires.
void Network::_logSend(const QString &address, const OscArgs &args)
{
    if (!isLoggable(address, args))
        return;
    _logCandidate.emplace(address, args);
    const auto now = Clock::now();
    if (now - _lastLogFlush >= _timing.logSampleInterval) {
        _flushLog();
        return;
    }
    if (!_logTimer.isActive()) {
        const auto due = _lastLogFlush + _timing.logSampleInterval - now;
        _logTimer.start(std::chrono::ceil<std::chrono::milliseconds>(due));
    }
}

void Network::_flushLog()
{
    _logTimer.stop();
    _lastLogFlush = Clock::now();
    if (!_logCandidate)
        return;
    auto [address, args] = std::move(*_logCandidate);
    _logCandidate.reset();
    if (OscLogSink *sink = OscLogSink::current())
        sink->logOscMessage(address, args, {}, Direction::sent, OscStatus::ok);
}
