#pragma once
// Constants of the OSC wire format shared by the writer and the reader.

#include <QtGlobal>

namespace osc {

// "#bundle" and its NUL terminator.
inline constexpr char kBundleTag[8] = {'#', 'b', 'u', 'n', 'd', 'l', 'e', '\0'};
// Time tag 1: OSC 1.0's "execute immediately"; the only time tag the controller sends.
inline constexpr quint64 kImmediateTimeTag = 1;
// Bundle tag plus time tag.
inline constexpr qsizetype kBundleHeaderBytes = 16;

// How blobs end. The device pads them to a multiple of 4 as OSC 1.0 defines; the controller sends
// them unpadded (a deliberate quirk the device expects), so each side reads the other's form.
enum class BlobPadding { padded, unpadded };

} // namespace osc
