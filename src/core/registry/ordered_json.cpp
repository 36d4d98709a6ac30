/*
 * Writes and parses OrderedJson by hand. The writer walks the variant by its index, escapes
 * strings so that every UTF-16 unit comes back the same, and refuses non-finite doubles. The
 * reader is a recursive-descent parser over bytes that keeps members in file order and duplicates
 * included. It keeps integer text that fits in qint64 as an integer and checks raw string bytes as
 * UTF-8. It throws DelvoError with the byte offset at the first problem.
 */
#include "ordered_json.h"

#include "link/osc_reader.h"
#include "link/osc_value.h"
#include "support/delvo_error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

// Linear search in file order, so with duplicate keys the first one is found. On a value that is
// not an object, std::get throws std::bad_variant_access.
OrderedJson *OrderedJson::member(const QString &key)
{
    for (auto &[k, v] : object()) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

namespace {

void writeString(QString &out, const QString &s)
{
    out += QLatin1Char('"');
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const char16_t u = c.unicode();
        if (c.isSurrogate()) {
            // A pair goes out as it is; a lone half would turn into '?' in UTF-8, so it is escaped
            // and reads back as the same unit.
            if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                out += c;
                out += s[++i];
            } else {
                out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
            }
            continue;
        }
        switch (u) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        default:
            if (u < 0x20)
                out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
}

// Recursive-descent reader over bytes; every access is bounds-checked and nesting is limited.
class Reader {
public:
    // The reader keeps a pointer into the array's data, so the array must outlive it; parse keeps
    // its argument alive until document returns.
    explicit Reader(const QByteArray &text) : _s(text.constData()), _n(text.size()) {}

    OrderedJson document()
    {
        OrderedJson v = value(0);
        skipSpace();
        // Trailing whitespace is allowed, but anything else fails: "1 2" fails at offset 2.
        if (_i != _n)
            fail("unexpected text after the JSON value");
        return v;
    }

private:
    static constexpr int kMaxDepth = 512;

    [[noreturn]] void fail(const char *what) const
    {
        throw DelvoError(QStringLiteral("Invalid JSON at offset %1: %2").arg(_i).arg(QLatin1String(what)));
    }
    void skipSpace()
    {
        while (_i < _n && (_s[_i] == ' ' || _s[_i] == '\t' || _s[_i] == '\n' || _s[_i] == '\r'))
            ++_i;
    }
    bool consume(char c)
    {
        skipSpace();
        if (_i < _n && _s[_i] == c) {
            ++_i;
            return true;
        }
        return false;
    }
    bool literal(const char *word)
    {
        const qsizetype len = qsizetype(std::char_traits<char>::length(word));
        // The length check comes before the compare, so "tru" at the end of the text fails to
        // match without reading past it.
        if (_n - _i >= len && std::char_traits<char>::compare(_s + _i, word, size_t(len)) == 0) {
            _i += len;
            return true;
        }
        return false;
    }

    OrderedJson value(int depth)
    {
        // The top value has depth 0 and each enclosing object or array adds one. A value inside
        // more than 512 containers fails, which bounds the recursion.
        if (depth > kMaxDepth)
            fail("nesting too deep");
        skipSpace();
        if (_i >= _n)
            fail("unexpected end of text");
        const char c = _s[_i];
        if (c == '{')
            return object(depth);
        if (c == '[')
            return array(depth);
        if (c == '"')
            return OrderedJson(string());
        if (literal("true"))
            return OrderedJson(true);
        if (literal("false"))
            return OrderedJson(false);
        if (literal("null"))
            return OrderedJson();
        if (c == '-' || (c >= '0' && c <= '9'))
            return number();
        fail("unexpected character");
    }

    OrderedJson object(int depth)
    {
        ++_i; // '{'
        OrderedJson::Object members;
        // consume skips whitespace first, so "{ }" is an empty object. A trailing comma, as in
        // {"a":1,}, fails at the member-name check.
        if (consume('}'))
            return OrderedJson(std::move(members));
        do {
            skipSpace();
            if (_i >= _n || _s[_i] != '"')
                fail("expected a member name");
            QString key = string();
            if (!consume(':'))
                fail("expected ':'");
            // A repeated key is kept as a second member rather than replacing the first.
            members.emplace_back(std::move(key), value(depth + 1));
        } while (consume(','));
        if (!consume('}'))
            fail("expected ',' or '}'");
        return OrderedJson(std::move(members));
    }

    OrderedJson array(int depth)
    {
        ++_i; // '['
        OrderedJson::Array items;
        if (consume(']'))
            return OrderedJson(std::move(items));
        do {
            items.push_back(value(depth + 1));
        } while (consume(','));
        if (!consume(']'))
            fail("expected ',' or ']'");
        return OrderedJson(std::move(items));
    }

    unsigned hex4()
    {
        // All four bytes are checked to be present before any is read, so the loop never reads
        // past the end.
        if (_n - _i < 4)
            fail("truncated \\u escape");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = _s[_i++];
            v <<= 4;
            if (h >= '0' && h <= '9') v |= unsigned(h - '0');
            else if (h >= 'a' && h <= 'f') v |= unsigned(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') v |= unsigned(h - 'A' + 10);
            else fail("bad \\u escape");
        }
        return v;
    }

    QString string()
    {
        ++_i; // '"'
        QByteArray utf8;
        QString out;
        // Raw bytes collect until an escape or the closing quote and are checked as UTF-8 as one
        // run, so a multibyte character is decoded whole. Bytes cut short by an escape fail the
        // check.
        auto flush = [&] {
            if (!utf8.isEmpty()) {
                if (!osc::isValidUtf8(std::string_view(utf8.constData(), size_t(utf8.size()))))
                    fail("invalid UTF-8 in a string");
                out += QString::fromUtf8(utf8);
                utf8.clear();
            }
        };
        while (true) {
            if (_i >= _n)
                fail("unterminated string");
            const char c = _s[_i++];
            if (c == '"')
                break;
            if (static_cast<unsigned char>(c) < 0x20)
                fail("control character in a string");
            if (c != '\\') {
                utf8 += c;
                continue;
            }
            if (_i >= _n)
                fail("unterminated escape");
            const char e = _s[_i++];
            // Flushing first keeps the escaped character after the text that came before it.
            flush();
            switch (e) {
            case '"': out += QLatin1Char('"'); break;
            case '\\': out += QLatin1Char('\\'); break;
            case '/': out += QLatin1Char('/'); break;
            case 'b': out += QLatin1Char('\b'); break;
            case 'f': out += QLatin1Char('\f'); break;
            case 'n': out += QLatin1Char('\n'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case 't': out += QLatin1Char('\t'); break;
            case 'u': out += QChar(char16_t(hex4())); break; // surrogate halves pass through as units
            default: fail("unknown escape");
            }
        }
        flush();
        return out;
    }

    OrderedJson number()
    {
        const qsizetype start = _i;
        if (_s[_i] == '-')
            ++_i;
        auto digits = [&] {
            const qsizetype from = _i;
            while (_i < _n && _s[_i] >= '0' && _s[_i] <= '9')
                ++_i;
            return _i > from;
        };
        // At least one digit is needed here, after a point and after an exponent sign, so "-",
        // "1." and "1e" all fail.
        if (!digits())
            fail("bad number");
        bool integral = true;
        if (_i < _n && _s[_i] == '.') {
            ++_i;
            integral = false;
            if (!digits())
                fail("bad number");
        }
        if (_i < _n && (_s[_i] == 'e' || _s[_i] == 'E')) {
            ++_i;
            integral = false;
            if (_i < _n && (_s[_i] == '+' || _s[_i] == '-'))
                ++_i;
            if (!digits())
                fail("bad number");
        }
        const char *first = _s + start;
        const char *last = _s + _i;
        // Integer text that overflows qint64, such as 9223372036854775808, fails from_chars and
        // falls through to be read as a double.
        if (integral) {
            qint64 v = 0;
            const auto r = std::from_chars(first, last, v);
            if (r.ec == std::errc() && r.ptr == last)
                return OrderedJson(v);
        }
        double d = 0;
        const auto r = std::from_chars(first, last, d);
        if (r.ptr != last || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
            fail("bad number");
        // Examples: "1e400" has exponent 400 and fails; "1e-400" becomes 0.0 and "-1e-400" becomes
        // -0.0.
        if (r.ec == std::errc::result_out_of_range) {
            // from_chars leaves the value alone here. Too small for a double is a zero of the same
            // sign; too large has no value to stand for it.
            if (decimalExponent(first, last) > 0)
                fail("number out of range");
            d = *first == '-' ? -0.0 : 0.0;
        }
        return OrderedJson(d);
    }

    // The power of ten of a well-formed number's first significant digit (the written exponent
    // saturates), enough to tell which end of the range an out-of-range number left.
    static qint64 decimalExponent(const char *p, const char *last)
    {
        // Each call advances the shared p past a run of digits, so the integer part, the fraction
        // and the exponent are scanned in order.
        const auto eachDigit = [&](auto &&use) {
            for (; p < last && *p >= '0' && *p <= '9'; ++p)
                use(*p);
        };
        if (*p == '-')
            ++p;
        qint64 integerDigits = 0; // counted from the first significant one
        // Leading zeros are not counted: "007" counts one digit, giving exponent 0.
        eachDigit([&](char c) { integerDigits += integerDigits > 0 || c != '0'; });
        qint64 exponent = integerDigits - 1;
        if (p < last && *p == '.') {
            ++p;
            qint64 position = 0; // after the point
            std::optional<qint64> firstSignificant;
            eachDigit([&](char c) {
                ++position;
                if (!firstSignificant && c != '0')
                    firstSignificant = position;
            });
            // Example: "0.00123e5" has no significant integer digit, and its first significant
            // fraction digit is at position 3. That gives -3, plus 5 is 2, which is 123 = 1.23e2.
            if (integerDigits == 0 && firstSignificant)
                exponent = -*firstSignificant;
        }
        if (p < last && (*p == 'e' || *p == 'E')) {
            ++p;
            const bool negative = p < last && *p == '-';
            if (p < last && (*p == '+' || *p == '-'))
                ++p;
            // The written exponent stops growing at 2^40, so a very long run of digits cannot
            // overflow qint64; the sign still decides the range end.
            constexpr qint64 kLimit = qint64(1) << 40;
            qint64 written = 0;
            eachDigit([&](char c) { written = std::min(kLimit, written * 10 + (c - '0')); });
            exponent += negative ? -written : written;
        }
        return exponent;
    }

    const char *_s;
    qsizetype _n;
    qsizetype _i = 0;
};

} // namespace

void OrderedJson::write(QString &out) const
{
    // The cases follow the order of the variant's alternatives: null, bool, integer, double,
    // string, array, object.
    switch (_v.index()) {
    case 0: out += QLatin1String("null"); break;
    case 1: out += toBool() ? QLatin1String("true") : QLatin1String("false"); break;
    case 2: out += QString::number(toInt()); break;
    case 3: {
        const double d = toDouble();
        // NaN and infinity have no JSON form.
        if (!std::isfinite(d))
            throw DelvoError(QStringLiteral("Converting object to an encodable object failed: ") + formatDouble(d));
        out += formatDouble(d);
        break;
    }
    case 4: writeString(out, toString()); break;
    case 5: {
        out += QLatin1Char('[');
        bool first = true;
        for (const OrderedJson &item : array()) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            item.write(out);
        }
        out += QLatin1Char(']');
        break;
    }
    case 6: {
        out += QLatin1Char('{');
        bool first = true;
        // Members are written in stored order, duplicates included, which is what keeps the file
        // order through a round trip.
        for (const auto &[key, item] : object()) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            writeString(out, key);
            out += QLatin1Char(':');
            item.write(out);
        }
        out += QLatin1Char('}');
        break;
    }
    }
}

QString OrderedJson::serialize() const
{
    QString out;
    write(out);
    return out;
}

OrderedJson OrderedJson::parse(const QByteArray &utf8)
{
    return Reader(utf8).document();
}
