#pragma once
// Decodes received OSC messages without copying: a view over the datagram whose arguments are
// read on demand after one validating pass. The accepted tags are i, f, d, s, b, T and F.
// Text (the address and strings) is UTF-8 where it is valid UTF-8 and one character per byte
// (Latin-1) otherwise: the controller sends one byte per UTF-16 unit, so that is how the device
// echoes a label typed with an accent.

#include "osc_value.h"
#include "osc_wire.h"

#include <QString>
#include <QtEndian>

#include <cstring>

#include <span>
#include <string_view>

namespace osc {

// One decoded argument; strings and blobs point into the datagram.
struct OscArgView {
    char tag = 0;
    qint32 i = 0;
    double d = 0;                // f (widened) and d
    std::string_view bytes;      // s (see decodeText) and b
    OscValue toValue() const;
};

enum class DecodeError { none, truncated, invalidAddress, missingTypeTags, unsupportedTag, badBlobSize };

struct DecodeFailure {
    DecodeError error = DecodeError::none;
    char tag = 0; // the offending tag for unsupportedTag
    std::string_view address; // for invalidAddress
    QString text() const;
};

class OscMessageView {
public:
    // Validates the whole message. On failure returns false and fills failure.
    bool parse(std::span<const char> data, DecodeFailure *failure = nullptr, BlobPadding blobs = BlobPadding::padded);

    std::string_view address() const { return _address; }
    std::string_view tags() const { return _tags; } // without the leading ','
    qsizetype argCount() const { return qsizetype(_tags.size()); }

    // Calls f(const OscArgView&) for each argument in order. Only valid after a successful parse.
    template <typename F>
    void forEachArg(F &&f) const
    {
        const char *p = _payload;
        for (char tag : _tags) {
            OscArgView a;
            p = readArg(tag, p, a);
            f(a);
        }
    }

    QString addressString() const;
    OscArgs args() const;
    // The arguments written into out, reusing its storage when nothing else shares it: a value
    // rewritten on every report then costs no allocation.
    void readArgsInto(OscArgs &out) const;

private:
    // Inline: forEachArg runs it for every argument of every received message.
    const char *readArg(char tag, const char *p, OscArgView &a) const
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
            // parse() has seen the terminator, so it lies within the data.
            const auto len = std::strlen(p);
            a.bytes = std::string_view(p, len);
            const size_t padded = (len / 4 + 1) * 4;
            return static_cast<size_t>(_end - p) < padded ? _end : p + padded;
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

    std::string_view _address;
    std::string_view _tags;
    const char *_payload = nullptr;
    const char *_end = nullptr;
    size_t _blobAlign = 3; // mask added before rounding down: 3 pads to 4, 0 leaves blobs unpadded
};

// Decodes one message into owned values; on failure returns false and sets error to the message
// the link prints (for example "Unsupported codec typeTag: h").
bool decodeMessage(std::span<const char> data, OscMessage &out, QString *error = nullptr,
                   BlobPadding blobs = BlobPadding::padded);

bool isValidUtf8(std::string_view bytes);
// The text of received bytes: UTF-8 when they are valid UTF-8, else one character per byte.
QString decodeText(std::string_view bytes);

} // namespace osc
