#include "sim_device.h"

#include "link/osc_bundle.h"
#include "link/osc_writer.h"

#include <QNetworkDatagram>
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

void SimDevice::sendRaw(const QByteArray &bytes)
{
    if (hasClient())
        _socket->writeDatagram(bytes, _clientAddress, _clientPort);
}

void SimDevice::report(const QString &address, const OscArgs &args)
{
    const QByteArray bytes = osc::encodeMessage(address, args, osc::BlobPadding::padded);
    const qint64 now = _clock.elapsed();
    std::erase_if(_clients, [now](const Client &c) { return now - c.lastHeardMs > kClientMemoryMs; });
    for (const Client &c : _clients)
        _socket->writeDatagram(bytes, c.address, c.port);
}

void SimDevice::_reply(const QString &address, const OscArgs &args)
{
    sendRaw(osc::encodeMessage(address, args, osc::BlobPadding::padded));
}

void SimDevice::_rememberClient(const QHostAddress &address, quint16 port)
{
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
    while (_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = _socket->receiveDatagram();
        if (_silent)
            continue;
        _rememberClient(datagram.senderAddress(), quint16(datagram.senderPort()));
        const QByteArray bytes = datagram.data();
        emit datagramReceived(bytes);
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
    if (message.address == QLatin1String("/sync") || message.address == QLatin1String("/ack")) {
        _reply(QStringLiteral("/ack"), {});
        return;
    }
    if (message.args.isEmpty()) { // a query: answer the asker with what is stored, if anything
        if (const auto stored = value(message.address))
            _reply(message.address, *stored);
        return;
    }
    _values.insert(message.address, message.args);
    report(message.address, message.args);
}
