/*
 * Reads one datagram into a buffer that is sized to kMaxDatagramBytes on first use, then copies
 * out only the length actually received.
 */
#include "datagram_reader.h"

#include "link_timing.h"

#include <QUdpSocket>

std::optional<ReceivedDatagram> DatagramReader::read(QUdpSocket &socket)
{
    if (_buffer.isEmpty())
        _buffer.resize(link_limits::kMaxDatagramBytes);
    ReceivedDatagram datagram;
    const qint64 length = socket.readDatagram(_buffer.data(), _buffer.size(), &datagram.sender, &datagram.senderPort);
    // A negative length means nothing was read.
    if (length < 0)
        return std::nullopt;
    datagram.bytes = QByteArray(_buffer.constData(), qsizetype(length));
    return datagram;
}
