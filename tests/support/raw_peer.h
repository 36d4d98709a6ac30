#pragma once
// A bare UDP endpoint on loopback standing in for the device where a test needs to see or craft
// exact datagrams: it records what arrives (with arrival times) and answers only when told.

#include "link/osc_bundle.h"
#include "link/osc_reader.h"
#include "link/osc_writer.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <vector>

class RawPeer {
public:
    struct Arrival {
        QByteArray bytes;
        qint64 atMs;
        bool isBundle() const { return osc::isBundle({bytes.constData(), size_t(bytes.size())}); }
        // Arguments of a single message (empty for a bundle or what does not decode). The device
        // pads its blobs, as OSC 1.0 devices do.
        OscArgs args() const
        {
            OscMessage m;
            osc::decodeMessage({bytes.constData(), size_t(bytes.size())}, m);
            return m.args;
        }
        // Addresses of the message or of every bundle element.
        QStringList addresses() const
        {
            QStringList out;
            auto one = [&](std::span<const char> d) {
                OscMessage m;
                if (osc::decodeMessage(d, m))
                    out << m.address;
            };
            const std::span<const char> data(bytes.constData(), size_t(bytes.size()));
            if (osc::isBundle(data))
                osc::forEachBundleElement(data, one);
            else
                one(data);
            return out;
        }
    };

    explicit RawPeer(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost))
    {
        _socket.bind(address, 0);
        _clock.start();
        QObject::connect(&_socket, &QUdpSocket::readyRead, [this] {
            while (_socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = _socket.receiveDatagram();
                _client = d.senderAddress();
                _clientPort = quint16(d.senderPort());
                arrivals.push_back({d.data(), _clock.elapsed()});
            }
        });
    }

    quint16 port() const { return _socket.localPort(); }
    qint64 nowMs() const { return _clock.elapsed(); }
    void send(const QByteArray &bytes) { _socket.writeDatagram(bytes, _client, _clientPort); }
    void sendTo(const QByteArray &bytes, quint16 port) { _socket.writeDatagram(bytes, QHostAddress::LocalHost, port); }
    void reply(const QString &address, const OscArgs &args = {}) { send(osc::encodeMessage(address, args)); }

    // Sends "/ack" to a device and returns once it has answered: the device read everything sent to
    // it before, and whatever it sent here before its answer has arrived.
    bool roundTrip(quint16 devicePort)
    {
        const size_t before = to(QStringLiteral("/ack")).size();
        sendTo(osc::encodeMessage(u"/ack", {}), devicePort);
        return waitUntil([&] { return to(QStringLiteral("/ack")).size() > before; });
    }

    // Arrivals whose (first) address is the given one.
    std::vector<Arrival> to(const QString &address) const
    {
        std::vector<Arrival> out;
        for (const Arrival &a : arrivals) {
            if (a.addresses().value(0) == address)
                out.push_back(a);
        }
        return out;
    }

    // Arrivals other than the link's own "/ack" probes and keep-alives.
    std::vector<Arrival> payload() const
    {
        std::vector<Arrival> out;
        for (const Arrival &a : arrivals) {
            if (a.addresses() != QStringList{QStringLiteral("/ack")})
                out.push_back(a);
        }
        return out;
    }

    std::vector<Arrival> arrivals;

private:
    QUdpSocket _socket;
    QElapsedTimer _clock;
    QHostAddress _client;
    quint16 _clientPort = 0;
};
