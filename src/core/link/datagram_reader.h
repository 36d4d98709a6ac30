#pragma once
// Reads the next datagram of a UDP socket with one system call: into a reused buffer of the
// largest datagram size, instead of asking the datagram's size first, which costs a call of its
// own on every reply of a chunked transfer. What it returns is a copy of the datagram's own
// length, so a handler that spins the event loop may read the next one meanwhile.

#include <QByteArray>
#include <QHostAddress>

#include <optional>

class QUdpSocket;

struct ReceivedDatagram {
    QByteArray bytes;
    QHostAddress sender;
    quint16 senderPort = 0;
};

class DatagramReader {
public:
    // Nothing when the socket had no datagram after all or failed to read.
    std::optional<ReceivedDatagram> read(QUdpSocket &socket);

private:
    QByteArray _buffer;
};
