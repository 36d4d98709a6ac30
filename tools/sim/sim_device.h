#pragma once
// A simulated DELVO on a UDP port: answers the "/sync" + "/ack" handshake, offers every message to
// its services (flash, firmware, ...), stores every other value it receives and reports it to every
// controller heard from lately, and answers a query (an address without arguments) with the stored
// value. Tests run it in-process on 127.0.0.1 port 0; `delvo-sim` runs it for people.

#include "link/datagram_reader.h"
#include "link/osc_reader.h"
#include "sim_faults.h"
#include "sim_service.h"

#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <QElapsedTimer>
#include <QObject>

#include <memory>
#include <functional>
#include <optional>
#include <vector>

class QUdpSocket;

class SimDevice : public QObject {
    Q_OBJECT
public:
    explicit SimDevice(QObject *parent = nullptr);
    ~SimDevice() override;

    // Binds the device's socket; port 0 lets the system choose. False (with errorString) on failure.
    bool start(quint16 port = 0, const QHostAddress &address = QHostAddress(QHostAddress::LocalHost));
    quint16 port() const;
    QHostAddress address() const;
    QString errorString() const { return _error; }

    // A silent device reads and drops everything: nothing is stored or answered.
    void setSilent(bool silent) { _silent = silent; }
    bool isSilent() const { return _silent; }
    // Faults apply from now on; the seed makes random losses repeatable. Whether a datagram is lost
    // or doubled depends only on the seed, its direction, its bytes and how often those bytes went
    // that way before, so other traffic (keep-alives, timing) does not change what a transfer meets.
    void setFaults(const SimFaults &faults, unsigned seed = 1);
    const SimFaults &faults() const { return _faults; }
    // One line per received and sent message on stdout.
    void setVerbose(bool verbose) { _verbose = verbose; }
    // A controller that says "/sync" is sent every stored value after its "/ack", as the device does
    // when a controller starts, so every view shows the device's state without asking for each value.
    void setReportsStateOnSync(bool reports) { _reportsStateOnSync = reports; }

    // Services see every message before the parameter store, in the order they were added.
    void addService(std::unique_ptr<SimService> service);

    std::optional<OscArgs> value(const QString &address) const;
    // Sets a stored value without telling anyone.
    void setValue(const QString &address, const OscArgs &args) { _values.insert(address, args); }
    // A value the device starts with and returns to on a configuration reset.
    void setDefaultValue(const QString &address, const OscArgs &args)
    {
        _defaults.insert(address, args);
        _values.insert(address, args);
    }
    // Returns every address under path ("/send/1/color" holds "/send/1/color/hue"; empty or "/"
    // holds everything) to its default, forgetting values that have none. The addresses that now
    // hold their default, sorted.
    QStringList resetParameters(const QString &path = {});
    // Reports the stored value of each address to every controller.
    void reportStored(const QStringList &addresses);
    // Sends a message to every controller heard from within the last kClientMemoryMs.
    void report(const QString &address, const OscArgs &args = {});
    // Sends a message to the controller that spoke last: the answer to a request.
    void reply(const QString &address, const OscArgs &args = {});
    // Sends raw bytes to the controller that spoke last (nothing before anyone has).
    void sendRaw(const QByteArray &bytes);
    bool hasClient() const { return _clientPort != 0; }

    static constexpr qint64 kClientMemoryMs = 15000; // a controller keeps itself known by its keep-alive

signals:
    // Every datagram as it arrived, before it is handled.
    void datagramReceived(const QByteArray &bytes);
    // Every message decoded, bundle elements included.
    void messageReceived(const QString &address, const OscArgs &args);

private:
    void _onReadyRead();
    void _handleDatagram(const QByteArray &bytes);
    void _handleMessage(const OscMessage &message);
    void _rememberClient(const QHostAddress &address, quint16 port);
    void _reportBytes(const QByteArray &bytes);
    // The stored values of the addresses as bundles that fit a datagram each, handed to send.
    void _bundleStored(const QStringList &addresses, const std::function<void(const QByteArray &)> &send) const;
    void _send(const QByteArray &bytes, const QHostAddress &address, quint16 port);
    void _write(const QByteArray &bytes, const QHostAddress &address, quint16 port);
    enum class Fate : quint64 { lostOnArrival = 1, lostOnDeparture, doubled };
    bool _meets(Fate fate, const QByteArray &bytes, double probability);
    void _trace(const char *direction, const QByteArray &bytes, osc::BlobPadding blobs);

    struct Client {
        QHostAddress address;
        quint16 port;
        qint64 lastHeardMs;
    };

    QUdpSocket *_socket = nullptr;
    DatagramReader _datagrams;
    QString _error;
    bool _silent = false;
    QHash<QString, OscArgs> _values;
    QHash<QString, OscArgs> _defaults;
    bool _reportsStateOnSync = false;
    QHostAddress _clientAddress;
    quint16 _clientPort = 0;
    std::vector<Client> _clients;
    QElapsedTimer _clock;
    std::vector<std::unique_ptr<SimService>> _services;
    SimFaults _faults;
    quint64 _seed = 1;
    QHash<quint64, quint64> _timesSeen; // by fate and hash of the bytes
    bool _verbose = false;
};
