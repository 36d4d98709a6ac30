/*
 * Packs a list of OSC messages into one byte stream and unpacks it again. Each message is encoded
 * with padded blobs and prefixed by its length. Decoding walks the stream one length prefix at a
 * time, so both functions must use the same framing and the same blob padding. Decoding either
 * returns every message or nothing, never a partial list.
 */
#include "asset_catalog_preset_data.h"

#include "link/osc_reader.h"
#include "link/osc_writer.h"

#include <QtEndian>

namespace {

constexpr qint64 kLengthBytes = 4;

} // namespace

QByteArray encodePresetData(const QList<OscMessage> &messages)
{
    QByteArray data;
    for (const OscMessage &m : messages) {
        // Blob padding must match the padded mode used in decodePresetData, or stored presets
        // would not decode.
        const QByteArray encoded = osc::encodeMessage(m.address, m.args, osc::BlobPadding::padded);
        char length[kLengthBytes];
        qToBigEndian<quint32>(quint32(encoded.size()), length);
        data.append(length, kLengthBytes).append(encoded);
    }
    return data;
}

std::optional<QList<OscMessage>> decodePresetData(QByteArrayView data)
{
    QList<OscMessage> messages;
    qint64 at = 0;
    // Empty data skips the loop and yields an empty list rather than nothing.
    while (at < data.size()) {
        // A trailing fragment shorter than a length prefix rejects the whole stream.
        if (data.size() - at < kLengthBytes)
            return std::nullopt;
        const qint64 length = qFromBigEndian<quint32>(data.data() + at);
        at += kLengthBytes;
        // Compared against the bytes left after the prefix: a length of 100 with 60 bytes
        // remaining rejects the data.
        if (length > data.size() - at)
            return std::nullopt;
        OscMessage message;
        if (!osc::decodeMessage({data.data() + at, size_t(length)}, message, nullptr, osc::BlobPadding::padded))
            return std::nullopt;
        messages.append(std::move(message));
        at += length;
    }
    return messages;
}
