#include "osc_writer.h"

#include "osc_error.h"
#include "osc_wire.h"

#include <QtEndian>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The controller encodes a message for every slider step, so the hot path avoids copies of the
// argument values and narrows and checks strings 8 UTF-16 units at a time where SSE2 is available.

namespace osc {
namespace {

// Bytes of an OSC string of n characters: one NUL, then NULs up to a multiple of 4.
constexpr qsizetype paddedStringSize(qsizetype n) { return (n / 4 + 1) * 4; }

constexpr bool isReservedUnit(char16_t u) { return u == u'#' || u == u'*' || u == u',' || u == u'?'; }

#if defined(__SSE2__)
// Bits set for those of the 8 units in v that are '#', '*', ',' or '?'.
inline unsigned reservedMask(__m128i v)
{
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('#')),
                                                  _mm_cmpeq_epi16(v, _mm_set1_epi16('*'))),
                                     _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(',')),
                                                  _mm_cmpeq_epi16(v, _mm_set1_epi16('?'))));
    return unsigned(_mm_movemask_epi8(hit));
}

inline __m128i load8(const char16_t *src) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(src)); }

// Stores the low bytes of the 8 units at src at p; returns reservedMask() of them when asked to.
template <bool CheckReserved>
inline unsigned narrow8(char *p, const char16_t *src)
{
    const __m128i v = load8(src);
    const __m128i low = _mm_and_si128(v, _mm_set1_epi16(0xFF));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_packus_epi16(low, low));
    if constexpr (CheckReserved)
        return reservedMask(v);
    else
        return 0;
}
#endif

bool hasReservedUnit(const char16_t *s, qsizetype n)
{
#if defined(__SSE2__)
    if (n >= 8) {
        unsigned hits = 0;
        qsizetype i = 0;
        for (; n - i >= 8; i += 8)
            hits |= reservedMask(load8(s + i));
        if (i < n) // the last 8 units again, overlapping the ones already seen
            hits |= reservedMask(load8(s + n - 8));
        return hits != 0;
    }
#endif
    for (qsizetype i = 0; i < n; ++i) {
        if (isReservedUnit(s[i]))
            return true;
    }
    return false;
}

// Writes the string as one byte per UTF-16 unit plus its NUL padding; returns the new position.
// With CheckReserved, *reserved is set when a unit is '#', '*', ',' or '?': the address is checked
// while it is copied.
template <bool CheckReserved>
char *writeString(char *p, QStringView s, bool *reserved = nullptr)
{
    const char16_t *src = s.utf16();
    const qsizetype n = s.size();
    const qsizetype padded = paddedStringSize(n);
    // The last word holds the terminator and the padding; the characters may overwrite its start.
    qToUnaligned<quint32>(0, p + padded - 4);
#if defined(__SSE2__)
    if (n >= 8) {
        unsigned hits = 0;
        qsizetype i = 0;
        for (; n - i >= 8; i += 8)
            hits |= narrow8<CheckReserved>(p + i, src + i);
        if (i < n) // the last 8 units again, overlapping the ones already written
            hits |= narrow8<CheckReserved>(p + n - 8, src + n - 8);
        if constexpr (CheckReserved)
            *reserved = hits != 0;
        return p + padded;
    }
#endif
    bool hit = false;
    for (qsizetype i = 0; i < n; ++i) {
        p[i] = static_cast<char>(src[i] & 0xFF);
        if constexpr (CheckReserved)
            hit |= isReservedUnit(src[i]);
    }
    if constexpr (CheckReserved)
        *reserved = hit;
    return p + padded;
}

char *writeInt32(char *p, quint32 v)
{
    qToBigEndian(v, p);
    return p + 4;
}

[[noreturn]] void throwInvalidAddress(QStringView address)
{
    throw OscBuildError(QStringLiteral("Invalid address: ") + address.toString());
}

[[noreturn]] void throwUnsupported(const OscValue &v)
{
    throw OscBuildError(QStringLiteral("Unsupported codec type: ") + v.typeName());
}

// Bytes a blob's data takes: as they are (our dialect) or padded to a multiple of 4 (OSC 1.0).
constexpr qsizetype blobSize(qsizetype n, BlobPadding blobs)
{
    return blobs == BlobPadding::padded ? (n + 3) / 4 * 4 : n;
}

// The encoded size of the type tags and arguments. *unsupported is set to the first value the
// codec cannot encode (nullptr when there is none); the caller reports it after the address.
qsizetype argumentsSize(std::span<const OscValue> args, BlobPadding blobs, const OscValue **unsupported)
{
    *unsupported = nullptr;
    qsizetype size = paddedStringSize(qsizetype(args.size()) + 1);
    for (const OscValue &v : args) {
        switch (v.kind()) {
        case OscValue::Kind::integer:
        case OscValue::Kind::real: size += 4; break;
        case OscValue::Kind::string: size += paddedStringSize(v.stringIf()->size()); break;
        case OscValue::Kind::bytes: size += 4 + blobSize(v.bytesIf()->size(), blobs); break;
        case OscValue::Kind::boolean: break;
        case OscValue::Kind::null:
            if (!*unsupported)
                *unsupported = &v;
            break;
        }
    }
    return size;
}

} // namespace

bool isValidAddress(QStringView address)
{
    return !address.isEmpty() && address.front() == u'/' && !hasReservedUnit(address.utf16(), address.size());
}

qsizetype encodedMessageSize(QStringView address, std::span<const OscValue> args, BlobPadding blobs)
{
    if (!isValidAddress(address))
        throwInvalidAddress(address);
    const OscValue *unsupported = nullptr;
    const qsizetype size = paddedStringSize(address.size()) + argumentsSize(args, blobs, &unsupported);
    if (unsupported)
        throwUnsupported(*unsupported);
    return size;
}

void appendMessage(QByteArray &out, QStringView address, std::span<const OscValue> args, BlobPadding blobs)
{
    const OscValue *unsupported = nullptr;
    const qsizetype size = paddedStringSize(address.size()) + argumentsSize(args, blobs, &unsupported);
    if (unsupported || address.isEmpty() || address.front() != u'/')
        encodedMessageSize(address, args, blobs); // throws, the address error first
    const qsizetype start = out.size();
    out.resize(start + size);
    bool reserved = false;
    char *p = writeString<true>(out.data() + start, address, &reserved);
    if (reserved) {
        out.resize(start);
        throwInvalidAddress(address);
    }

    // Type tag string: ',' then one tag per argument, padded like any string. Tags and argument
    // bytes are written in the same pass.
    const qsizetype tagPadded = paddedStringSize(qsizetype(args.size()) + 1);
    qToUnaligned<quint32>(0, p + tagPadded - 4);
    char *tag = p;
    *tag++ = ',';
    p += tagPadded;

    for (const OscValue &v : args) {
        switch (v.kind()) {
        case OscValue::Kind::integer:
            *tag++ = 'i';
            p = writeInt32(p, static_cast<quint32>(v.toInt() & 0xFFFFFFFF));
            break;
        case OscValue::Kind::real: {
            *tag++ = 'f';
            const auto f = static_cast<float>(v.toDouble());
            quint32 bits = 0;
            std::memcpy(&bits, &f, 4);
            p = writeInt32(p, bits);
            break;
        }
        case OscValue::Kind::string:
            *tag++ = 's';
            p = writeString<false>(p, *v.stringIf());
            break;
        case OscValue::Kind::bytes: {
            *tag++ = 'b';
            const QByteArray &b = *v.bytesIf();
            p = writeInt32(p, static_cast<quint32>(b.size()));
            if (!b.isEmpty())
                std::memcpy(p, b.constData(), static_cast<size_t>(b.size()));
            const qsizetype padding = blobSize(b.size(), blobs) - b.size();
            std::memset(p + b.size(), 0, static_cast<size_t>(padding));
            p += b.size() + padding;
            break;
        }
        case OscValue::Kind::boolean:
            *tag++ = v.toBool() ? 'T' : 'F';
            break;
        case OscValue::Kind::null:
            break; // refused by encodedMessageSize
        }
    }
}

QByteArray encodeBundle(std::span<const QByteArray> messages)
{
    qsizetype size = kBundleHeaderBytes;
    for (const QByteArray &m : messages)
        size += 4 + m.size();
    QByteArray out(size, Qt::Uninitialized);
    char *p = out.data();
    std::memcpy(p, kBundleTag, 8);
    qToBigEndian(kImmediateTimeTag, p + 8);
    p += kBundleHeaderBytes;
    for (const QByteArray &m : messages) {
        p = writeInt32(p, static_cast<quint32>(m.size()));
        std::memcpy(p, m.constData(), static_cast<size_t>(m.size()));
        p += m.size();
    }
    return out;
}

} // namespace osc
