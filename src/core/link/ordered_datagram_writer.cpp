/*
 * send writes straight to the socket only while nothing waits; otherwise the datagram goes to the
 * end of a backlog that is bounded in bytes. resume drains that backlog front to back once the
 * socket is writable. A failed write on either path empties the backlog.
 */
#include "ordered_datagram_writer.h"

OrderedDatagramWriter::OrderedDatagramWriter(WriteOnce write, qsizetype maxPendingBytes)
    : _write(std::move(write)), _maxPendingBytes(maxPendingBytes)
{
}

OrderedDatagramWriter::Result OrderedDatagramWriter::send(const QByteArray &bytes, const QHostAddress &address,
                                                          quint16 port)
{
    if (_pending.isEmpty()) {
        switch (_write(bytes, address, port)) {
        case Attempt::written:
            return Result::written;
        case Attempt::failed:
            clear();
            return Result::failed;
        case Attempt::full:
            break;
        }
    }
    // The bound counts waiting bytes only. A datagram larger than the bound is dropped even with
    // an empty backlog, once the socket reports full.
    if (_pendingBytes + bytes.size() > _maxPendingBytes)
        return Result::dropped;
    _pending.append(Pending{bytes, address, port});
    _pendingBytes += bytes.size();
    return Result::waiting;
}

bool OrderedDatagramWriter::resume()
{
    while (!_pending.isEmpty()) {
        const Pending &first = _pending.front();
        switch (_write(first.bytes, first.address, first.port)) {
        case Attempt::written:
            // The size is taken off before removeFirst, because first refers into the list and
            // dangles once the element is removed.
            _pendingBytes -= first.bytes.size();
            _pending.removeFirst();
            break;
        case Attempt::full:
            return true;
        case Attempt::failed:
            clear();
            return false;
        }
    }
    return true;
}

void OrderedDatagramWriter::clear()
{
    _pending.clear();
    _pendingBytes = 0;
}
