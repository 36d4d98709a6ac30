#pragma once
// The one device link: a UDP socket to the device, the "/sync" + "/ack" handshake and keep-alive,
// the silence watchdog, paced sending (33 ms windows, bundles of at most 1400 bytes), and the
// receive path that hands every message to the parameter registry.

#include "datagram_reader.h"
#include "host_resolver.h"
#include "link_timing.h"
#include "ordered_datagram_writer.h"
#include "osc_reader.h"

#include <QCoroTask>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <span>

class OscRegistry;
class QSocketNotifier;
class QUdpSocket;

struct ConnectOptions {
    bool userInitiated = true; // from the address field; discovery passes false
};

struct SendOptions {
    bool immediate = false; // bypass pacing: requests that wait for a reply
};

class Network : public QObject {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    explicit Network(OscRegistry &registry, LinkTiming timing = {}, std::shared_ptr<HostResolver> resolver = {},
                     QObject *parent = nullptr);
    ~Network() override;

    // Completes once the socket is bound and "/sync" has gone out; does not wait for the answer.
    // Fails with DelvoError ("Host is empty", "No IP address found for " + host, bind errors).
    QCoro::Task<> connect(QString host, int port, ConnectOptions options = {});
    void disconnect();

    // False when dropped (not connected, filtered address, socket error); true when sent or queued.
    // Throws OscBuildError for an invalid address or argument.
    bool sendOscMessage(const QString &address, const OscArgs &args = {}, SendOptions options = {});
    // Sends the messages now as bundles, bypassing the queue.
    void sendOscBundle(const QList<OscMessage> &messages);
    // Queues the messages together through the pacing, so they leave in one flush: as one bundle
    // after a quiet window, else with whatever waits for the window to close. Each message meets the
    // gates of sendOscMessage; all are built before any is queued. False when nothing was taken.
    bool sendOscMessages(const QList<OscMessage> &messages);
    // The watchdog ignores silence until now + duration (the device reboots after a firmware update).
    void suppressTimeoutsFor(std::chrono::milliseconds duration);
    // Sends whatever waits in the transmit queue at once.
    void flushNow() { _flushTxQueue(); }

    bool isConnected() const;
    bool isConnecting() const;
    bool isAcknowledged() const { return _acknowledged; }
    // Bumped by every connect and disconnect: a caller that started a connect can tell whether
    // the link it finds later is still the one it asked for.
    quint64 generation() const { return _generation; }
    std::optional<QHostAddress> deviceAddress() const { return _deviceAddress; }
    std::optional<int> devicePort() const { return _devicePort; }
    // The local port of the bound socket, 0 when idle.
    quint16 localPort() const;
    const LinkTiming &timing() const { return _timing; }

    // Splits an ordered list of encoded messages into bundles of at most maxBytes (a message larger
    // than the limit travels alone). Returns the number of messages in each bundle.
    static std::vector<int> bundleSizes(std::span<const QByteArray> messages, int maxBytes);

signals:
    // Connection state changed: user connect started or failed, socket bound, "/ack", disconnect.
    void changed();
    // Every message decoded from the device, "/ack" included, before its listeners run.
    void messageReceived(const QString &address, const OscArgs &args);
    // One receive pass finished after handling this many datagrams.
    void receivePassFinished(int datagrams);

private:
    static QString _normalizeHost(const QString &host);
    void _cancelTimersAndQueues();
    void _closeSocket();
    QCoro::Task<std::optional<QHostAddress>> _resolve(QString host);
    bool _bypassCoalescing(const QString &address, const OscArgs &args, bool immediate) const;
    void _enqueueThrottled(QByteArray bytes);
    void _flushWhenDue();
    void _flushTxQueue();
    void _sendMessagesAsBundles(const QList<QByteArray> &messages);
    bool _sendBytesNow(const QByteArray &bytes);
    void _onWritable();
    void _setWriteNotification(bool enabled);
    void _failWrites(const QString &why);
    void _onReadyRead();
    void _drainIncomingDatagrams();
    void _scheduleDatagramDrain();
    void _handleDatagram(const ReceivedDatagram &datagram);
    void _handleOscBundle(std::span<const char> data);
    void _handleOscMessage(const osc::OscMessageView &message);
    void _onAck();
    void _onWatchdog();
    void _sendAck();
    void _logSend(const QString &address, const OscArgs &args);
    void _flushLog();

    OscRegistry &_registry;
    LinkTiming _timing;
    std::shared_ptr<HostResolver> _resolver;

    QPointer<QUdpSocket> _socket;
    std::optional<QHostAddress> _deviceAddress;
    std::optional<int> _devicePort;
    bool _acknowledged = false;
    bool _userConnecting = false;
    quint64 _generation = 0;
    std::optional<Clock::time_point> _lastReceived;
    std::optional<Clock::time_point> _timeoutsSuppressedUntil;

    QList<QByteArray> _txQueue;
    DatagramReader _datagrams;
    std::optional<Clock::time_point> _lastFlush;
    OrderedDatagramWriter _writer;
    QSocketNotifier *_writeNotifier = nullptr;

    QTimer _probeTimer;
    QTimer _watchdogTimer;
    QTimer _keepAliveTimer;
    QTimer _drainTimer;
    QTimer _flushTimer;
    QTimer _logTimer;

    Clock::time_point _lastLogFlush{};
    std::optional<std::pair<QString, OscArgs>> _logCandidate;
};
