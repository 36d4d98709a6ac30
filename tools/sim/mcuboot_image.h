#pragma once
// MCUboot firmware images: builds one from a payload (for the simulated device's users and for
// tests) and reads one back as the device's boot loader would before installing it.
//
// Layout, all fields little-endian: a 32-byte header (padded with zeros up to its declared size),
// the payload, then the TLV area: an info record (magic, total length) followed by a SHA-256 TLV
// computed over header and payload.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace mcuboot {

inline constexpr quint32 kImageMagic = 0x96f3b83d;
inline constexpr quint16 kTlvInfoMagic = 0x6907;     // unprotected TLV area
inline constexpr quint16 kTlvSha256Type = 0x10;
inline constexpr int kHeaderBytes = 32;              // the fields below; a header may declare more
inline constexpr int kTlvInfoBytes = 4;              // magic, total length
inline constexpr int kTlvEntryHeaderBytes = 4;       // type, length
inline constexpr int kSha256Bytes = 32;

// Byte offsets inside the header.
inline constexpr int kMagicOffset = 0;
inline constexpr int kLoadAddressOffset = 4;
inline constexpr int kHeaderSizeOffset = 8;
inline constexpr int kProtectedTlvSizeOffset = 10;
inline constexpr int kImageSizeOffset = 12;
inline constexpr int kFlagsOffset = 16;
inline constexpr int kVersionOffset = 20; // major (1), minor (1), revision (2), build number (4)

struct Version {
    quint8 major = 0;
    quint8 minor = 0;
    quint16 revision = 0;
    quint32 build = 0;
    // "major.minor.revision+build", the form the device reports as its firmware version.
    QString text() const;
    bool operator==(const Version &) const = default;
};

struct ImageContents {
    QByteArray payload;
    Version version;
    quint32 loadAddress = 0;
    quint16 headerBytes = kHeaderBytes; // at least kHeaderBytes; the gap is zero-filled
    quint32 flags = 0;
};

// The fields of a header as read from an image.
struct Header {
    quint32 loadAddress = 0;
    quint16 headerBytes = 0;
    quint16 protectedTlvBytes = 0;
    quint32 imageBytes = 0; // payload only
    quint32 flags = 0;
    Version version;
};

// Header, payload and a TLV area holding the SHA-256 of both.
QByteArray buildImage(const ImageContents &contents);

// The header when the image starts with the magic and is long enough to hold one; nothing else
// is checked.
std::optional<Header> readHeader(const QByteArray &image);

enum class ImageCheck { ok, noMagic, truncated, badTlvArea, hashMissing, hashMismatch };

// How many bytes from the image's start its SHA-256 TLV covers: header, payload and protected TLVs.
qint64 hashedBytes(const Header &header);

// Checks what a boot loader checks before it installs an image: the magic, that header, payload
// and TLV area fit in the bytes given, and the SHA-256 TLV against the header and payload.
ImageCheck checkImage(const QByteArray &image);
// The same with the digest of the image's first bytes supplied by the caller, who may have hashed
// them already as they arrived.
ImageCheck checkImage(const QByteArray &image, const std::function<QByteArray(qsizetype length)> &digestOfFirst);

} // namespace mcuboot
