// libFuzzer entry: every input is the text of a parameter file. DelvoError is the answer to text
// that is not JSON; a crash, a sanitizer report, a hang or a broken invariant is a finding.
// A document that parses must survive being written as UTF-8 and read again unchanged, and
// writing it a second time must give the same text. A document that is a single number must hold
// the value the C library reads from that text.

#include "fuzz_check.h"

#include "registry/ordered_json.h"
#include "support/delvo_error.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>

using fuzz::require;

namespace {

bool same(const OrderedJson &a, const OrderedJson &b)
{
    if (a.isNull() || a.isBool() || a.isInt() || a.isDouble() || a.isString()) {
        if (a.isNull())
            return b.isNull();
        if (a.isBool())
            return b.isBool() && a.toBool() == b.toBool();
        if (a.isInt())
            return b.isInt() && a.toInt() == b.toInt();
        if (a.isDouble()) // by bits, so that -0.0 and 0.0 differ
            return b.isDouble() && std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
        return b.isString() && a.toString() == b.toString();
    }
    if (a.isArray()) {
        if (!b.isArray() || a.array().size() != b.array().size())
            return false;
        for (std::size_t i = 0; i < a.array().size(); ++i) {
            if (!same(a.array()[i], b.array()[i]))
                return false;
        }
        return true;
    }
    if (!b.isObject() || a.object().size() != b.object().size())
        return false;
    for (std::size_t i = 0; i < a.object().size(); ++i) {
        if (a.object()[i].first != b.object()[i].first || !same(a.object()[i].second, b.object()[i].second))
            return false;
    }
    return true;
}

bool holdsNonFinite(const OrderedJson &v)
{
    if (v.isDouble())
        return !std::isfinite(v.toDouble());
    if (v.isArray()) {
        for (const OrderedJson &item : v.array()) {
            if (holdsNonFinite(item))
                return true;
        }
    }
    if (v.isObject()) {
        for (const auto &member : v.object()) {
            if (holdsNonFinite(member.second))
                return true;
        }
    }
    return false;
}

// A bare number must carry the value strtoll or strtod read from the same text.
void checkNumber(const QByteArray &text, const OrderedJson &doc)
{
    const QByteArray number = text.trimmed(); // a document that parsed is the number between blanks
    if (doc.isInt()) {
        errno = 0;
        const long long expected = std::strtoll(number.constData(), nullptr, 10);
        require(errno == 0 && doc.toInt() == expected);
    } else if (doc.isDouble()) {
        require(doc.toDouble() == std::strtod(number.constData(), nullptr));
    }
}

void checkRoundTrip(const OrderedJson &doc)
{
    QString written;
    try {
        written = doc.serialize();
    } catch (const DelvoError &) {
        require(holdsNonFinite(doc)); // the only value the writer refuses
        return;
    }
    const OrderedJson again = OrderedJson::parse(written.toUtf8());
    require(same(doc, again));
    require(again.serialize() == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    OrderedJson doc;
    try {
        doc = OrderedJson::parse(text);
    } catch (const DelvoError &) {
        return 0;
    }
    checkNumber(text, doc);
    checkRoundTrip(doc);
    return 0;
}
