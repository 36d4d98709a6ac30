#pragma once
// Encodes OSC messages and bundles in the device's dialect of OSC 1.0: strings one byte per UTF-16
// unit, floating-point numbers always as float32, blobs without trailing padding.

#include "osc_value.h"
#include "osc_wire.h"

#include <QByteArray>
#include <QStringView>

#include <span>

namespace osc {

// Non-empty, starts with "/", none of '#', '*', ',', '?'.
bool isValidAddress(QStringView address);

// Exact encoded length of a message; throws OscBuildError for an invalid address or argument.
qsizetype encodedMessageSize(QStringView address, std::span<const OscValue> args,
                             BlobPadding blobs = BlobPadding::unpadded);

// Appends one encoded message to out; throws OscBuildError and leaves out unchanged on failure.
// The controller's own messages keep blobs unpadded; the simulated device pads them.
void appendMessage(QByteArray &out, QStringView address, std::span<const OscValue> args,
                   BlobPadding blobs = BlobPadding::unpadded);

inline QByteArray encodeMessage(QStringView address, std::span<const OscValue> args,
                                BlobPadding blobs = BlobPadding::unpadded)
{
    QByteArray out;
    appendMessage(out, address, args, blobs);
    return out;
}

// A bundle with the immediate time tag holding the given encoded messages, in order.
QByteArray encodeBundle(std::span<const QByteArray> messages);

} // namespace osc
