#include "osc_reader.h"

#include <QtEndian>

#include <cstring>

namespace osc {
namespace {

// Reads an OSC string starting at p: returns the string and advances p past its padding, or
// returns false when no NUL terminator lies within the data.
bool readString(const char *&p, const char *end, std::string_view &out)
{
    const auto *nul = static_cast<const char *>(std::memchr(p, 0, static_cast<size_t>(end - p)));
    if (!nul)
        return false;
    const auto len = static_cast<size_t>(nul - p);
    out = std::string_view(p, len);
    const size_t padded = (len / 4 + 1) * 4;
    // A sender may stop right after the terminator; tolerate missing trailing padding.
    p = (static_cast<size_t>(end - p) < padded) ? end : p + padded;
    return true;
}

bool addressIsValid(std::string_view a)
{
    if (a.empty() || a.front() != '/')
        return false;
    return a.find_first_of("#*,?") == std::string_view::npos;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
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
    const char *p = data.data();
    const char *end = p + data.size();
    _address = {};
    _tags = {};
    _end = end;
    if (data.empty() || !readString(p, end, _address))
        return fail(DecodeError::truncated);
    if (!addressIsValid(_address) || !isValidUtf8(_address))
        return fail(DecodeError::invalidAddress);

    if (p == end) { // no type tag string at all: a message without arguments
        _payload = p;
        return true;
    }
    std::string_view tagString;
    if (*p != ',' || !readString(p, end, tagString))
        return fail(DecodeError::missingTypeTags);
    _tags = tagString.substr(1);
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
            std::string_view s;
            if (!readString(p, end, s))
                return fail(DecodeError::truncated);
            if (!isValidUtf8(s))
                return fail(DecodeError::invalidUtf8);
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

const char *OscMessageView::readArg(char tag, const char *p, OscArgView &a) const
{
    a.tag = tag;
    switch (tag) {
    case 'i':
        a.i = qFromBigEndian<qint32>(p);
        return p + 4;
    case 'f': {
        const quint32 bits = qFromBigEndian<quint32>(p);
        float f = 0;
        std::memcpy(&f, &bits, 4);
        a.d = f;
        return p + 4;
    }
    case 'd': {
        const quint64 bits = qFromBigEndian<quint64>(p);
        std::memcpy(&a.d, &bits, 8);
        return p + 8;
    }
    case 's': {
        const char *q = p;
        readString(q, _end, a.bytes);
        return q;
    }
    case 'b': {
        const auto size = static_cast<size_t>(qFromBigEndian<qint32>(p));
        a.bytes = std::string_view(p + 4, size);
        const size_t padded = (size + _blobAlign) & ~_blobAlign;
        return (static_cast<size_t>(_end - p) - 4 < padded) ? _end : p + 4 + padded;
    }
    default:
        return p;
    }
}

OscValue OscArgView::toValue() const
{
    switch (tag) {
    case 'i': return OscValue(i);
    case 'f':
    case 'd': return OscValue(d);
    case 's': return OscValue(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    case 'b': return OscValue(QByteArray(bytes.data(), qsizetype(bytes.size())));
    case 'T': return OscValue(true);
    case 'F': return OscValue(false);
    default: return OscValue();
    }
}

QString OscMessageView::addressString() const
{
    return QString::fromUtf8(_address.data(), qsizetype(_address.size()));
}

OscArgs OscMessageView::args() const
{
    OscArgs out;
    out.reserve(argCount());
    forEachArg([&](const OscArgView &a) { out.append(a.toValue()); });
    return out;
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
    case DecodeError::invalidUtf8: return QStringLiteral("Invalid UTF-8 in string argument");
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
