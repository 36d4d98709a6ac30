#include "osc_reader.h"

#include <QtEndian>

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace osc {
namespace {

// Every received datagram goes through parse(), so the string scans look at 16 bytes at a time
// where SSE2 is available; the plain loops below give the same answers.

// Where an OSC string ends and whether it holds a character an address may not.
struct StringScan {
    const char *nul = nullptr; // the terminator; nullptr when none lies within the data
    bool reserved = false;     // one of '#', '*', ',', '?' before the terminator
};

constexpr bool isReservedByte(unsigned char c) { return c == '#' || c == '*' || c == ',' || c == '?'; }

#if defined(__SSE2__)
struct Masks {
    unsigned nul, reserved;
};

template <bool CheckReserved>
inline Masks masks16(const char *p)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    Masks m{unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))), 0};
    if constexpr (CheckReserved) {
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('#')), _mm_cmpeq_epi8(v, _mm_set1_epi8('*'))),
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(',')), _mm_cmpeq_epi8(v, _mm_set1_epi8('?'))));
        m.reserved = unsigned(_mm_movemask_epi8(hit));
    }
    return m;
}

// Folds the masks of the 16 bytes at p into scan; true once the terminator is found.
inline bool fold(StringScan &scan, const Masks &m, const char *p)
{
    if (m.nul) {
        const unsigned before = (m.nul & (0u - m.nul)) - 1; // the bytes ahead of the first NUL
        scan.reserved |= (m.reserved & before) != 0;
        scan.nul = p + std::countr_zero(m.nul);
        return true;
    }
    scan.reserved |= m.reserved != 0;
    return false;
}
#endif

// Scans the string at p, which lies in the datagram [begin, end).
template <bool CheckReserved>
inline StringScan scanString(const char *begin, const char *p, const char *end)
{
    StringScan scan;
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        if (fold(scan, masks16<CheckReserved>(p), p))
            return scan;
    }
    if (p < end && end - begin >= 16) {
        // The last 16 bytes of the datagram, with the ones before p shifted out.
        const auto shift = unsigned(p - (end - 16));
        Masks m = masks16<CheckReserved>(end - 16);
        m.nul >>= shift;
        m.reserved >>= shift;
        fold(scan, m, p);
        return scan;
    }
#else
    (void)begin;
#endif
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == 0) {
            scan.nul = p;
            return scan;
        }
        if constexpr (CheckReserved)
            scan.reserved |= isReservedByte(c);
    }
    return scan;
}

// The position after the string that starts at p and ends at nul, padding included. A sender may
// stop right after the terminator; missing trailing padding is tolerated.
inline const char *afterString(const char *p, const char *nul, const char *end)
{
    const auto padded = (static_cast<size_t>(nul - p) / 4 + 1) * 4;
    return static_cast<size_t>(end - p) < padded ? end : p + padded;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        // Runs of ASCII, 8 bytes at a time.
        while (n - i >= 8) {
            quint64 word = 0;
            std::memcpy(&word, s + i, 8);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i == n)
            break;
        const unsigned c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t extra = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1; min = 0x80; cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2; min = 0x800; cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3; min = 0x10000; cp = c & 0x07;
        } else {
            return false;
        }
        if (n - i <= extra)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned cc = s[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

bool OscMessageView::parse(std::span<const char> data, DecodeFailure *failure, BlobPadding blobs)
{
    _blobAlign = blobs == BlobPadding::padded ? 3 : 0;
    auto fail = [&](DecodeError e, char tag = 0) {
        if (failure) {
            failure->error = e;
            failure->tag = tag;
            failure->address = _address;
        }
        return false;
    };
    const char *const begin = data.data();
    const char *const end = begin + data.size();
    _address = {};
    _tags = {};
    _end = end;
    if (data.empty())
        return fail(DecodeError::truncated);

    const StringScan address = scanString<true>(begin, begin, end);
    if (!address.nul)
        return fail(DecodeError::truncated);
    _address = std::string_view(begin, static_cast<size_t>(address.nul - begin));
    if (_address.empty() || _address.front() != '/' || address.reserved)
        return fail(DecodeError::invalidAddress);
    const char *p = afterString(begin, address.nul, end);

    if (p == end) { // no type tag string at all: a message without arguments
        _payload = p;
        return true;
    }
    if (*p != ',')
        return fail(DecodeError::missingTypeTags);
    // Tag strings are short: a plain loop beats a call to memchr.
    const char *tagsEnd = p + 1;
    while (tagsEnd < end && *tagsEnd)
        ++tagsEnd;
    if (tagsEnd == end)
        return fail(DecodeError::missingTypeTags);
    _tags = std::string_view(p + 1, static_cast<size_t>(tagsEnd - p - 1));
    p = afterString(p, tagsEnd, end);
    _payload = p;

    for (char tag : _tags) {
        const auto left = static_cast<size_t>(end - p);
        switch (tag) {
        case 'i':
        case 'f':
            if (left < 4)
                return fail(DecodeError::truncated);
            p += 4;
            break;
        case 'd':
            if (left < 8)
                return fail(DecodeError::truncated);
            p += 8;
            break;
        case 's': {
            const StringScan s = scanString<false>(begin, p, end);
            if (!s.nul)
                return fail(DecodeError::truncated);
            p = afterString(p, s.nul, end);
            break;
        }
        case 'b': {
            if (left < 4)
                return fail(DecodeError::truncated);
            const auto size = qFromBigEndian<qint32>(p);
            if (size < 0)
                return fail(DecodeError::badBlobSize);
            if (left - 4 < static_cast<size_t>(size))
                return fail(DecodeError::truncated);
            const size_t padded = (static_cast<size_t>(size) + _blobAlign) & ~_blobAlign;
            p = (left - 4 < padded) ? end : p + 4 + padded;
            break;
        }
        case 'T':
        case 'F':
            break;
        default:
            return fail(DecodeError::unsupportedTag, tag);
        }
    }
    return true;
}

OscValue OscArgView::toValue() const
{
    switch (tag) {
    case 'i': return OscValue(i);
    case 'f':
    case 'd': return OscValue(d);
    case 's': return OscValue(decodeText(bytes));
    case 'b': return OscValue(QByteArray(bytes.data(), qsizetype(bytes.size())));
    case 'T': return OscValue(true);
    case 'F': return OscValue(false);
    default: return OscValue();
    }
}

QString decodeText(std::string_view bytes)
{
    const auto size = qsizetype(bytes.size());
    return isValidUtf8(bytes) ? QString::fromUtf8(bytes.data(), size) : QString::fromLatin1(bytes.data(), size);
}

QString OscMessageView::addressString() const
{
    return decodeText(_address);
}

OscArgs OscMessageView::args() const
{
    OscArgs out;
    out.reserve(argCount());
    forEachArg([&](const OscArgView &a) { out.append(a.toValue()); });
    return out;
}

void OscMessageView::readArgsInto(OscArgs &out) const
{
    if (!out.isDetached())
        out = OscArgs(); // shared with a listener's copy: leave that copy alone
    out.resize(argCount());
    qsizetype i = 0;
    forEachArg([&](const OscArgView &a) { out[i++] = a.toValue(); });
}

QString DecodeFailure::text() const
{
    switch (error) {
    case DecodeError::none: return {};
    case DecodeError::truncated: return QStringLiteral("Truncated OSC message");
    case DecodeError::invalidAddress:
        return QStringLiteral("Invalid address: ") + QString::fromUtf8(address.data(), qsizetype(address.size()));
    case DecodeError::missingTypeTags: return QStringLiteral("Missing type tag string");
    case DecodeError::unsupportedTag:
        return QStringLiteral("Unsupported codec typeTag: ") + QString::fromLatin1(&tag, 1);
    case DecodeError::badBlobSize: return QStringLiteral("Negative blob size");
    }
    return {};
}

bool decodeMessage(std::span<const char> data, OscMessage &out, QString *error, BlobPadding blobs)
{
    OscMessageView view;
    DecodeFailure failure;
    if (!view.parse(data, &failure, blobs)) {
        if (error)
            *error = failure.text();
        return false;
    }
    out.address = view.addressString();
    out.args = view.args();
    return true;
}

} // namespace osc
