/*
 * Simulates the device on one UDP socket: each datagram read passes the arrival faults, registers
 * its sender as a client and is decoded into messages. Each message goes to the /sync and /ack
 * handling, then to the services in the order they were added, and then to the parameter store,
 * which answers queries and stores and reports changes. reply() and sendRaw() go only to the
 * latest sender, while report() goes to every client heard within kClientMemoryMs. Every outgoing
 * datagram passes _send(), where loss, duplication and delay from setFaults() are applied
 * reproducibly from the seed.
 */
#include "sim_device.h"

#include "link/osc_bundle.h"
#include "link/osc_writer.h"

#include <QTimer>
#include <QUdpSocket>

#include <cstdio>

SimDevice::SimDevice(QObject *parent) : QObject(parent), _socket(new QUdpSocket(this))
{
    connect(_socket, &QUdpSocket::readyRead, this, &SimDevice::_onReadyRead);
    _clock.start();
}

SimDevice::~SimDevice() = default;

bool SimDevice::start(quint16 port, const QHostAddress &address)
{
    // On failure the reason is kept in _error, taken from the socket.
    if (!_socket->bind(address, port)) {
        _error = _socket->errorString();
        return false;
    }
    return true;
}

quint16 SimDevice::port() const { return _socket->localPort(); }
QHostAddress SimDevice::address() const { return _socket->localAddress(); }

std::optional<OscArgs> SimDevice::value(const QString &address) const
{
    const auto it = _values.constFind(address);
    if (it == _values.constEnd())
        return std::nullopt;
    return *it;
}

namespace {

constexpr qsizetype kBundleHeaderBytes = 16;     // "#bundle", its terminator and the time tag
constexpr qsizetype kBundleElementSizeBytes = 4; // each element's length
constexpr qsizetype kMaxReportBundleBytes = 1200; // within one Ethernet frame

bool isUnder(const QString &address, const QString &path)
{
    QString prefix = path;
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    // A trailing "/" is ignored and an empty prefix, as from "/", matches everything; "/send/1"
    // matches "/send/1" and "/send/1/x" but not "/send/10".
    return prefix.isEmpty() || address == prefix || address.startsWith(prefix + QLatin1Char('/'));
}

} // namespace

QStringList SimDevice::resetParameters(const QString &path)
{
    // Values under the path that have no default are removed first, so the following pass leaves
    // exactly the defaults under the path.
    for (auto it = _values.begin(); it != _values.end();) {
        if (isUnder(it.key(), path) && !_defaults.contains(it.key()))
            it = _values.erase(it);
        else
            ++it;
    }
    QStringList restored;
    for (auto it = _defaults.constBegin(); it != _defaults.constEnd(); ++it) {
        if (isUnder(it.key(), path)) {
            _values.insert(it.key(), it.value());
            restored.append(it.key());
        }
    }
    // Sorted so the reports leave in a stable order.
    restored.sort();
    return restored;
}

// Many values at once leave as bundles: a datagram each would fill the controller's receive
// buffer (and lose the rest) before it reads any.
void SimDevice::reportStored(const QStringList &addresses)
{
    _bundleStored(addresses, [this](const QByteArray &bundle) { _reportBytes(bundle); });
}

void SimDevice::_bundleStored(const QStringList &addresses, const std::function<void(const QByteArray &)> &send) const
{
    std::vector<QByteArray> batch;
    // Every bundle starts with its header size, and each message adds its own size plus the 4-byte
    // length in front of it.
    qsizetype batchBytes = kBundleHeaderBytes;
    const auto flush = [&] {
        if (!batch.empty())
            send(osc::encodeBundle(batch));
        batch.clear();
        batchBytes = kBundleHeaderBytes;
    };
    for (const QString &address : addresses) {
        const auto stored = value(address);
        if (!stored)
            continue;
        QByteArray message = osc::encodeMessage(address, *stored, osc::BlobPadding::padded);
        const qsizetype elementBytes = kBundleElementSizeBytes + message.size();
        // The bundle is flushed before the message that would pass the limit: with 204-byte
        // elements five fit (16 + 5 * 204 = 1036) and the sixth starts a new bundle. A single
        // message above the limit goes out alone in its own bundle.
        if (batchBytes + elementBytes > kMaxReportBundleBytes)
            flush();
        batchBytes += elementBytes;
        batch.push_back(std::move(message));
    }
    // Sends the last partial bundle; addresses with no stored value are skipped, so an empty list
    // sends nothing.
    flush();
}

void SimDevice::sendRaw(const QByteArray &bytes)
{
    if (hasClient())
        _send(bytes, _clientAddress, _clientPort);
}

void SimDevice::report(const QString &address, const OscArgs &args)
{
    _reportBytes(osc::encodeMessage(address, args, osc::BlobPadding::padded));
}

void SimDevice::_reportBytes(const QByteArray &bytes)
{
    const qint64 now = _clock.elapsed();
    // Clients not heard from within kClientMemoryMs are forgotten here before the report is sent.
    std::erase_if(_clients, [now](const Client &c) { return now - c.lastHeardMs > kClientMemoryMs; });
    for (const Client &c : _clients)
        _send(bytes, c.address, c.port);
}

void SimDevice::reply(const QString &address, const OscArgs &args)
{
    sendRaw(osc::encodeMessage(address, args, osc::BlobPadding::padded));
}

void SimDevice::addService(std::unique_ptr<SimService> service)
{
    _services.push_back(std::move(service));
}

void SimDevice::setFaults(const SimFaults &faults, unsigned seed)
{
    _faults = faults;
    _seed = seed;
    // Occurrence counts restart, so the same seed gives the same fault pattern again.
    _timesSeen.clear();
    // Once the timer fires the device stays silent in both directions.
    if (_faults.silentAfterMs)
        QTimer::singleShot(*_faults.silentAfterMs, this, [this] { _silent = true; });
}

namespace {

constexpr qsizetype kMaxRememberedDatagrams = 1 << 20;

// SplitMix64's finaliser: every input bit reaches every output bit.
quint64 mixed(quint64 x)
{
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

bool SimDevice::_meets(Fate fate, const QByteArray &bytes, double probability)
{
    if (probability <= 0)
        return false;
    if (_timesSeen.size() > kMaxRememberedDatagrams) // a long run forgets; tests never get near
        _timesSeen.clear();
    // The key depends on the seed, the kind of fault and the datagram's bytes, so the loss and
    // duplication draws for the same datagram are independent.
    const quint64 key = mixed(mixed(_seed) ^ quint64(fate)) ^ quint64(qHash(bytes, 0));
    // Counting occurrences gives each repeat of identical bytes its own draw, while a whole run
    // stays reproducible from the seed.
    const quint64 occurrence = _timesSeen[key]++;
    const quint64 draw = mixed(key ^ mixed(occurrence + 1));
    // Probability 1 always meets, because the draw is below 1; probability 0 or less returns
    // earlier without counting.
    return double(draw >> 11) * 0x1.0p-53 < probability; // the top 53 bits as a number in [0, 1)
}

void SimDevice::_send(const QByteArray &bytes, const QHostAddress &address, quint16 port)
{
    if (_silent || _meets(Fate::lostOnDeparture, bytes, _faults.loss))
        return;
    // A duplicated datagram is written twice, and with a delay each copy gets its own timer.
    const int copies = _meets(Fate::doubled, bytes, _faults.duplicate) ? 2 : 1;
    for (int i = 0; i < copies; ++i) {
        // The lambda holds its own copies of the bytes and destination, so the caller's data need
        // not outlive the delay.
        if (_faults.delayMs > 0)
            QTimer::singleShot(_faults.delayMs, this, [this, bytes, address, port] { _write(bytes, address, port); });
        else
            _write(bytes, address, port);
    }
}

void SimDevice::_write(const QByteArray &bytes, const QHostAddress &address, quint16 port)
{
    _trace("->", bytes, osc::BlobPadding::padded);
    _socket->writeDatagram(bytes, address, port);
}

void SimDevice::_trace(const char *direction, const QByteArray &bytes, osc::BlobPadding blobs)
{
    if (!_verbose)
        return;
    const std::span<const char> data(bytes.constData(), size_t(bytes.size()));
    auto line = [direction, blobs](std::span<const char> element) {
        OscMessage m;
        QString error;
        if (osc::decodeMessage(element, m, &error, blobs))
            std::printf("%s %s %s\n", direction, qPrintable(m.address), qPrintable(oscArgsJoinedText(m.args)));
        else
            std::printf("%s (undecodable: %s)\n", direction, qPrintable(error));
    };
    if (osc::isBundle(data))
        osc::forEachBundleElement(data, line);
    else
        line(data);
    std::fflush(stdout);
}

void SimDevice::_rememberClient(const QHostAddress &address, quint16 port)
{
    // The latest sender becomes the target of reply() and sendRaw(), even when it is already
    // known.
    _clientAddress = address;
    _clientPort = port;
    for (Client &c : _clients) {
        if (c.port == port && c.address == address) {
            c.lastHeardMs = _clock.elapsed();
            return;
        }
    }
    _clients.push_back({address, port, _clock.elapsed()});
}

void SimDevice::_onReadyRead()
{
    // Read until a read finds nothing: asking first whether a datagram waits would cost one more
    // system call for every datagram, on the path of every chunk of a transfer.
    while (const std::optional<ReceivedDatagram> datagram = _datagrams.read(*_socket)) {
        const QByteArray &bytes = datagram->bytes;
        // A datagram lost on arrival does not register its sender, so it does not count as hearing
        // from that client.
        if (_silent || _meets(Fate::lostOnArrival, bytes, _faults.loss))
            continue;
        _rememberClient(datagram->sender, datagram->senderPort);
        emit datagramReceived(bytes);
        _trace("<-", bytes, osc::BlobPadding::unpadded);
        _handleDatagram(bytes);
    }
}

void SimDevice::_handleDatagram(const QByteArray &bytes)
{
    const std::span<const char> data(bytes.constData(), size_t(bytes.size()));
    auto handleOne = [this](std::span<const char> element) {
        OscMessage message;
        QString error;
        if (!osc::decodeMessage(element, message, &error, osc::BlobPadding::unpadded)) {
            std::fprintf(stderr, "delvo-sim: dropped message: %s\n", qPrintable(error));
            return;
        }
        _handleMessage(message);
    };
    // A message that fails to decode is logged and dropped; inside a bundle only that element is
    // lost.
    if (!osc::isBundle(data)) {
        handleOne(data);
        return;
    }
    osc::forEachBundleElement(data, [&](std::span<const char> element) {
        if (!osc::isBundle(element)) // the device ignores nested bundles
            handleOne(element);
    });
}

void SimDevice::_handleMessage(const OscMessage &message)
{
    emit messageReceived(message.address, message.args);
    // /sync and /ack are always answered with /ack and never reach the services or the store.
    if (message.address == QLatin1String("/sync") || message.address == QLatin1String("/ack")) {
        reply(QStringLiteral("/ack"));
        if (message.address == QLatin1String("/sync")) {
            for (int i = 0; i < _faults.flood; ++i)
                reply(QStringLiteral("/sim/flood"), {i});
            // The whole store goes only to the asker, in bundles sorted by address, after the
            // acknowledgement and any flood messages.
            if (_reportsStateOnSync) {
                QStringList addresses = _values.keys();
                addresses.sort();
                _bundleStored(addresses, [this](const QByteArray &bundle) { sendRaw(bundle); });
            }
        }
        return;
    }
    // The first service that returns true ends the handling; a service returning false leaves the
    // message for later services and the store.
    for (const auto &service : _services) {
        if (service->handle(message))
            return;
    }
    if (message.args.isEmpty()) { // a query: answer the asker with what is stored, if anything
        if (const auto stored = value(message.address))
            reply(message.address, *stored);
        return;
    }
    // A message with arguments replaces the stored value and is reported to every client, the
    // sender included.
    _values.insert(message.address, message.args);
    report(message.address, message.args);
}
