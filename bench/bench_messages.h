#pragma once
// The messages every codec is measured on, the datagrams our writer makes of them, and the
// visitors the decoders report arguments to.
//
// All three messages are plain OSC 1.0 as well as the device's dialect (ASCII strings, a blob whose
// size is a multiple of 4, float32 numbers), so liblo, oscpack and our codec must produce and
// accept exactly the same bytes. Each benchmark checks that once before it starts timing.

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace bench {

// A control change, the message the controller sends most.
inline constexpr char kFloatAddress[] = "/send/1/color/gain";
inline constexpr float kFloatValue = 0.5f;

// One argument of each kind the device exchanges in bulk.
inline constexpr char kMixedAddress[] = "/send/1/lut/data";
inline constexpr qint32 kMixedInt = 7;
inline constexpr float kMixedFloat = 0.25f;
inline constexpr char kMixedString[] = "preset";
inline constexpr int kBlobSize = 896;
const QByteArray &mixedBlob();

// A pacing window's worth of control changes: 31 one-float messages to different addresses.
inline constexpr int kBundleCount = 31;
const std::array<std::string, kBundleCount> &bundleAddresses(); // "/send/N/color/gain"
inline float bundleValue(int i) { return float(i + 1) / 32.0f; }

// Reference datagrams from our writer.
const QByteArray &floatDatagram();
const QByteArray &mixedDatagram();
const QByteArray &bundleDatagram();

// What a decoder reports: onMessage(address) once per message, then onArg(tag, number, data,
// blobSize) per argument. number carries i and f; data points at a string (NUL-terminated, so
// decoders need not measure it) or at blob contents of blobSize bytes.

// Touches every argument as cheaply as possible; what the timed loops use.
struct Sink {
    double sum = 0;
    std::uintptr_t pointers = 0;
    void onMessage(const char *address) { pointers += reinterpret_cast<std::uintptr_t>(address); }
    void onArg(char, double number, const char *data, size_t blobSize)
    {
        sum += number;
        pointers += reinterpret_cast<std::uintptr_t>(data) + blobSize;
    }
};

// Hashes everything a decoder reports, to check that all decoders agree.
struct Digest {
    std::uint64_t hash = 14695981039346656037ull;
    int messages = 0;
    int args = 0;
    void mix(const void *p, size_t n)
    {
        const auto *b = static_cast<const unsigned char *>(p);
        for (size_t i = 0; i < n; ++i)
            hash = (hash ^ b[i]) * 1099511628211ull;
    }
    void onMessage(const char *address)
    {
        ++messages;
        mix(address, std::strlen(address));
    }
    void onArg(char tag, double number, const char *data, size_t blobSize)
    {
        ++args;
        mix(&tag, 1);
        mix(&number, sizeof number);
        if (tag == 's' && data)
            mix(data, std::strlen(data));
        else if (tag == 'b' && data)
            mix(data, blobSize);
    }
    bool operator==(const Digest &) const = default;
};

// The digest our own decoder gives for a reference datagram.
Digest referenceDigest(const QByteArray &datagram);

// True when bytes equal the reference datagram exactly.
inline bool sameBytes(const QByteArray &reference, const char *bytes, size_t size)
{
    return size == size_t(reference.size()) && std::memcmp(reference.constData(), bytes, size) == 0;
}

} // namespace bench
