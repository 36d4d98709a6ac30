#pragma once
// Puts datagrams on a socket in the order they were sent. When the socket's buffer is full the
// rest wait here until it drains, and a new datagram never overtakes a waiting one: the device
// applies control changes in arrival order, so an old value must not land after a newer one.
// The backlog is bounded in bytes; past the bound the newest datagram is refused, because its
// sender can still be told (an immediate send returns false) while the waiting ones were already
// reported as sent.

#include <QByteArray>
#include <QHostAddress>
#include <QList>

#include <functional>

class OrderedDatagramWriter {
public:
    // About one more full socket send buffer (Linux's default is 208 KiB).
    static constexpr qsizetype kMaxPendingBytes = 256 * 1024;

    enum class Attempt { written, full, failed };
    // One write attempt: all of the datagram taken, the buffer full (retry once writable), or an
    // error. A datagram taken only partly counts as full: it is sent whole again.
    using WriteOnce = std::function<Attempt(const QByteArray &bytes, const QHostAddress &address, quint16 port)>;

    enum class Result { written, waiting, dropped, failed };

    explicit OrderedDatagramWriter(WriteOnce write, qsizetype maxPendingBytes = kMaxPendingBytes);

    // Written at once, waiting behind earlier datagrams or a full buffer, dropped because the
    // backlog is at its bound, or failed (the backlog is emptied: the socket is unusable).
    Result send(const QByteArray &bytes, const QHostAddress &address, quint16 port);
    // The socket became writable: writes waiting datagrams, oldest first, until it is full again.
    // False on a write error, after which the backlog is empty.
    bool resume();

    bool hasPending() const { return !_pending.isEmpty(); }
    qsizetype pendingCount() const { return _pending.size(); }
    qsizetype pendingBytes() const { return _pendingBytes; }
    void clear();

private:
    struct Pending {
        QByteArray bytes;
        QHostAddress address;
        quint16 port = 0;
    };

    WriteOnce _write;
    qsizetype _maxPendingBytes;
    QList<Pending> _pending;
    qsizetype _pendingBytes = 0;
};
