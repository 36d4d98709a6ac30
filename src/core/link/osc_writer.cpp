#include "osc_writer.h"

#include "osc_error.h"
#include "osc_wire.h"

#include <QtEndian>

#include <cstring>

namespace osc {
namespace {

// Bytes of an OSC string of n characters: one NUL, then NULs up to a multiple of 4.
constexpr qsizetype paddedStringSize(qsizetype n) { return (n / 4 + 1) * 4; }

qsizetype argumentSize(const OscValue &v)
{
    switch (v.kind()) {
    case OscValue::Kind::bytes: return 4 + v.toBytes().size(); // deliberately unpadded
    case OscValue::Kind::integer:
    case OscValue::Kind::real: return 4;
    case OscValue::Kind::string: return paddedStringSize(v.toString().size());
    case OscValue::Kind::boolean: return 0;
    case OscValue::Kind::null: break;
    }
    throw OscBuildError(QStringLiteral("Unsupported codec type: ") + v.typeName());
}

char tagOf(const OscValue &v)
{
    switch (v.kind()) {
    case OscValue::Kind::bytes: return 'b';
    case OscValue::Kind::integer: return 'i';
    case OscValue::Kind::real: return 'f';
    case OscValue::Kind::string: return 's';
    case OscValue::Kind::boolean: return v.toBool() ? 'T' : 'F';
    case OscValue::Kind::null: break;
    }
    return '\0';
}

// Writes the string as one byte per UTF-16 unit plus its NUL padding; returns the new position.
char *writeString(char *p, QStringView s)
{
    const char16_t *src = s.utf16();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i)
        p[i] = static_cast<char>(src[i] & 0xFF);
    const qsizetype padded = paddedStringSize(n);
    std::memset(p + n, 0, static_cast<size_t>(padded - n));
    return p + padded;
}

char *writeInt32(char *p, quint32 v)
{
    qToBigEndian(v, p);
    return p + 4;
}

} // namespace

bool isValidAddress(QStringView address)
{
    if (address.isEmpty() || address.front() != u'/')
        return false;
    for (QChar c : address) {
        const char16_t u = c.unicode();
        if (u == u'#' || u == u'*' || u == u',' || u == u'?')
            return false;
    }
    return true;
}

qsizetype encodedMessageSize(QStringView address, std::span<const OscValue> args)
{
    if (!isValidAddress(address))
        throw OscBuildError(QStringLiteral("Invalid address: ") + address.toString());
    qsizetype size = paddedStringSize(address.size()) + paddedStringSize(qsizetype(args.size()) + 1);
    for (const OscValue &v : args)
        size += argumentSize(v);
    return size;
}

void appendMessage(QByteArray &out, QStringView address, std::span<const OscValue> args)
{
    const qsizetype size = encodedMessageSize(address, args);
    const qsizetype start = out.size();
    out.resize(start + size);
    char *p = out.data() + start;

    p = writeString(p, address);

    // Type tag string: ',' then one tag per argument, padded like any string.
    const qsizetype tagCount = qsizetype(args.size()) + 1;
    p[0] = ',';
    for (size_t i = 0; i < args.size(); ++i)
        p[i + 1] = tagOf(args[i]);
    const qsizetype tagPadded = paddedStringSize(tagCount);
    std::memset(p + tagCount, 0, static_cast<size_t>(tagPadded - tagCount));
    p += tagPadded;

    for (const OscValue &v : args) {
        switch (v.kind()) {
        case OscValue::Kind::bytes: {
            const QByteArray b = v.toBytes();
            p = writeInt32(p, static_cast<quint32>(b.size()));
            if (!b.isEmpty())
                std::memcpy(p, b.constData(), static_cast<size_t>(b.size()));
            p += b.size();
            break;
        }
        case OscValue::Kind::integer:
            p = writeInt32(p, static_cast<quint32>(v.toInt() & 0xFFFFFFFF));
            break;
        case OscValue::Kind::real: {
            const auto f = static_cast<float>(v.toDouble());
            quint32 bits = 0;
            std::memcpy(&bits, &f, 4);
            p = writeInt32(p, bits);
            break;
        }
        case OscValue::Kind::string:
            p = writeString(p, v.toString());
            break;
        case OscValue::Kind::boolean:
        case OscValue::Kind::null:
            break;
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
