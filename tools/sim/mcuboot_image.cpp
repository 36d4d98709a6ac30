/*
 * Builds and checks MCUboot images laid out as a fixed header, the payload, and a TLV area holding
 * a SHA-256. buildImage writes the header fields little-endian, appends the payload, hashes
 * everything so far and adds a TLV area with a single entry. readHeader only decodes the fields.
 * checkImage uses readHeader, then walks the TLV area from the end of the hashed bytes to find the
 * SHA-256 entry. It compares that entry with a digest of those bytes, which the caller may supply.
 */
#include "mcuboot_image.h"

#include "firmware/sha256.h"

#include <QtEndian>

#include <algorithm>

namespace mcuboot {

namespace {

// No bounds are checked; the caller must keep offset plus sizeof(T) inside the array.
template <typename T>
void putLittleEndian(QByteArray &out, int offset, T value)
{
    qToLittleEndian<T>(value, out.data() + offset);
}

template <typename T>
T getLittleEndian(const QByteArray &in, qsizetype offset)
{
    return qFromLittleEndian<T>(in.constData() + offset);
}

} // namespace

QString Version::text() const
{
    return QStringLiteral("%1.%2.%3+%4").arg(major).arg(minor).arg(revision).arg(build);
}

QByteArray buildImage(const ImageContents &contents)
{
    // A requested header smaller than 32 bytes is raised to 32, and the bytes past the fields stay
    // zero.
    const int headerBytes = std::max<int>(contents.headerBytes, kHeaderBytes);
    QByteArray image(headerBytes, '\0');
    putLittleEndian<quint32>(image, kMagicOffset, kImageMagic);
    putLittleEndian<quint32>(image, kLoadAddressOffset, contents.loadAddress);
    putLittleEndian<quint16>(image, kHeaderSizeOffset, quint16(headerBytes));
    // No protected TLVs are written, so the hash covers exactly the header and the payload.
    putLittleEndian<quint16>(image, kProtectedTlvSizeOffset, 0);
    putLittleEndian<quint32>(image, kImageSizeOffset, quint32(contents.payload.size()));
    putLittleEndian<quint32>(image, kFlagsOffset, contents.flags);
    image[kVersionOffset] = char(contents.version.major);
    image[kVersionOffset + 1] = char(contents.version.minor);
    putLittleEndian<quint16>(image, kVersionOffset + 2, contents.version.revision);
    putLittleEndian<quint32>(image, kVersionOffset + 4, contents.version.build);
    image += contents.payload;

    // The digest covers the header plus the payload, the same span hashedBytes gives for the image
    // just built.
    const QByteArray digest = sha256(image);
    QByteArray tlv(kTlvInfoBytes + kTlvEntryHeaderBytes, '\0');
    putLittleEndian<quint16>(tlv, 0, kTlvInfoMagic);
    // The info record's length counts itself, the entry header and the digest: 4 + 4 + 32 = 40.
    putLittleEndian<quint16>(tlv, 2, quint16(kTlvInfoBytes + kTlvEntryHeaderBytes + kSha256Bytes));
    putLittleEndian<quint16>(tlv, 4, kTlvSha256Type);
    putLittleEndian<quint16>(tlv, 6, quint16(kSha256Bytes));
    return image + tlv + digest;
}

std::optional<Header> readHeader(const QByteArray &image)
{
    if (image.size() < kHeaderBytes || getLittleEndian<quint32>(image, kMagicOffset) != kImageMagic)
        return std::nullopt;
    Header h;
    h.loadAddress = getLittleEndian<quint32>(image, kLoadAddressOffset);
    h.headerBytes = getLittleEndian<quint16>(image, kHeaderSizeOffset);
    h.protectedTlvBytes = getLittleEndian<quint16>(image, kProtectedTlvSizeOffset);
    h.imageBytes = getLittleEndian<quint32>(image, kImageSizeOffset);
    h.flags = getLittleEndian<quint32>(image, kFlagsOffset);
    h.version.major = quint8(image[kVersionOffset]);
    h.version.minor = quint8(image[kVersionOffset + 1]);
    h.version.revision = getLittleEndian<quint16>(image, kVersionOffset + 2);
    h.version.build = getLittleEndian<quint32>(image, kVersionOffset + 4);
    return h;
}

qint64 hashedBytes(const Header &header)
{
    // 64-bit sums: the 32-bit image size comes from outside and may be anything.
    return qint64(header.headerBytes) + header.imageBytes + header.protectedTlvBytes;
}

ImageCheck checkImage(const QByteArray &image)
{
    return checkImage(image, [&image](qsizetype length) { return sha256(QByteArrayView(image).first(length)); });
}

ImageCheck checkImage(const QByteArray &image, const std::function<QByteArray(qsizetype length)> &digestOfFirst)
{
    const auto header = readHeader(image);
    if (!header)
        return image.size() >= 4 && getLittleEndian<quint32>(image, kMagicOffset) == kImageMagic ? ImageCheck::truncated
                                                                                                  : ImageCheck::noMagic;
    const qint64 hashedBytes = mcuboot::hashedBytes(*header);
    // Room for the info record must follow the hashed bytes; with a 32-byte header and a 100-byte
    // payload, the image needs at least 136 bytes.
    if (header->headerBytes < kHeaderBytes || hashedBytes + kTlvInfoBytes > image.size())
        return ImageCheck::truncated;

    const qsizetype infoAt = qsizetype(hashedBytes);
    if (getLittleEndian<quint16>(image, infoAt) != kTlvInfoMagic)
        return ImageCheck::badTlvArea;
    // The info length is measured from the info record itself, so it must at least cover that
    // record and may not run past the image.
    const qsizetype areaEnd = infoAt + getLittleEndian<quint16>(image, infoAt + 2);
    if (areaEnd > image.size() || areaEnd < infoAt + kTlvInfoBytes)
        return ImageCheck::badTlvArea;

    // Each entry is a 2-byte type and a 2-byte length followed by its value; the loop stops once
    // no full entry header fits before areaEnd.
    for (qsizetype at = infoAt + kTlvInfoBytes; at + kTlvEntryHeaderBytes <= areaEnd;) {
        const quint16 type = getLittleEndian<quint16>(image, at);
        const quint16 length = getLittleEndian<quint16>(image, at + 2);
        const qsizetype valueAt = at + kTlvEntryHeaderBytes;
        if (valueAt + length > areaEnd)
            return ImageCheck::badTlvArea;
        if (type == kTlvSha256Type) {
            if (length != kSha256Bytes)
                return ImageCheck::badTlvArea;
            // Only the first SHA-256 entry is checked, against the digest of every byte before the
            // TLV area.
            const QByteArray expected = digestOfFirst(infoAt);
            return image.mid(valueAt, length) == expected ? ImageCheck::ok : ImageCheck::hashMismatch;
        }
        at = valueAt + length;
    }
    // The area was well formed but held no SHA-256 entry.
    return ImageCheck::hashMissing;
}

} // namespace mcuboot
