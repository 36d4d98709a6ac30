#include "cube_lut.h"

#include <QByteArray>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

QByteArrayView trimmed(QByteArrayView line)
{
    while (!line.isEmpty() && isSpace(line.front()))
        line = line.sliced(1);
    while (!line.isEmpty() && isSpace(line.back()))
        line.chop(1);
    return line;
}

bool startsWithKeyword(QByteArrayView line, QByteArrayView keyword)
{
    if (line.size() < keyword.size())
        return false;
    for (qsizetype i = 0; i < keyword.size(); ++i) {
        const char c = line[i];
        const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        if (upper != keyword[i])
            return false;
    }
    return true;
}

// Splits on runs of white space.
template <typename Each>
void forEachToken(QByteArrayView line, Each each)
{
    qsizetype at = 0;
    while (at < line.size()) {
        while (at < line.size() && isSpace(line[at]))
            ++at;
        const qsizetype start = at;
        while (at < line.size() && !isSpace(line[at]))
            ++at;
        if (at > start)
            each(line.sliced(start, at - start));
    }
}

// A plain decimal ("0.123456", "-12": a digit before any point, one after it, at most 19 in all, no
// exponent) as its integer of digits over a power of ten. Both are exact doubles, so the one
// division rounds as std::from_chars does, in a fraction of its time; anything else is left to it.
bool parsePlainDecimal(const char *first, const char *last, double &out)
{
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = first != last && *first == '-';
    quint64 digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (const char *at = first + (negative ? 1 : 0); at != last; ++at) {
        const char c = *at;
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + quint64(c - '0');
            ++count;
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point && count > 0) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0 || count > 19 || (point && decimals == 0) || digits > (quint64(1) << 53))
        return false;
    const double magnitude = double(digits) / kPowersOfTen[decimals];
    out = negative ? -magnitude : magnitude;
    return true;
}

// A whole token as a double: a leading "+" is allowed, as is "nan" or "inf" in any case.
bool parseDouble(QByteArrayView token, double &out)
{
    const char *first = token.data();
    const char *last = first + token.size();
    if (first != last && *first == '+')
        ++first;
    // Into a local: a token with a number only at its front ("1023x") must leave out as it was.
    double value = 0;
    bool whole = parsePlainDecimal(first, last, value);
    if (!whole) {
        const auto [end, error] = std::from_chars(first, last, value);
        whole = error == std::errc() && end == last && first != last;
    }
    if (whole)
        out = value;
    return whole;
}

bool parseInt(QByteArrayView token, int &out)
{
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), out);
    return error == std::errc() && end == token.data() + token.size() && !token.isEmpty();
}

QByteArrayView lastToken(QByteArrayView line)
{
    QByteArrayView last;
    forEachToken(line, [&](QByteArrayView token) { last = token; });
    return last;
}

QByteArrayView secondToken(QByteArrayView line)
{
    QByteArrayView second;
    int index = 0;
    forEachToken(line, [&](QByteArrayView token) {
        if (index++ == 1)
            second = token;
    });
    return second;
}

bool isDataLine(QByteArrayView line)
{
    const char c = line.front();
    return c == '-' || c == '.' || (c >= '0' && c <= '9');
}

QString titleOf(QByteArrayView line)
{
    const qsizetype first = line.indexOf('"');
    const qsizetype last = line.lastIndexOf('"');
    if (first < 0 || last <= first)
        return {};
    return QString::fromLatin1(line.sliced(first + 1, last - first - 1));
}

constexpr int kMaxValueChars = 32; // "-", 21 integer digits, "." and six decimals; or the exponent form

__extension__ typedef unsigned __int128 Uint128;

// "00", "01", ... "99": decimals written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[std::size_t(2 * i)] = char('0' + i / 10);
        pairs[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

// Six decimals rounded from the exact binary value, ties to even, as std::to_chars writes them.
// Below 2^32 (every value a colour LUT holds) worked out in integers: several times faster than the
// general digit generation, which a 33-point export otherwise spends most of its time in.
char *writeFixed6(char *out, double v)
{
    const double magnitude = std::abs(v);
    if (!(magnitude < 0x1p32))
        return std::to_chars(out, out + kMaxValueChars, v, std::chars_format::fixed, 6).ptr;
    // magnitude = significand / 2^shift exactly; below 2^32 the shift is at least 21.
    const auto bits = std::bit_cast<quint64>(magnitude);
    const int biased = int(bits >> 52);
    const quint64 significand = (bits & ((quint64(1) << 52) - 1)) | (biased ? quint64(1) << 52 : 0);
    const int shift = 1075 - std::max(biased, 1);
    quint64 millionths = 0; // stays 0 from 2^-128 down: far below half a millionth
    if (shift < 128) {
        const Uint128 scaled = Uint128(significand) * 1000000; // below 2^73
        millionths = quint64(scaled >> shift);
        const Uint128 rest = scaled - (Uint128(millionths) << shift);
        const Uint128 half = Uint128(1) << (shift - 1);
        if (rest > half || (rest == half && (millionths & 1) != 0))
            ++millionths;
    }
    if (v < 0)
        *out++ = '-'; // also before a value that rounds to zero, as std::to_chars does
    const quint64 whole = millionths / 1000000;
    const auto fraction = quint32(millionths - whole * 1000000);
    if (whole < 10)
        *out++ = char('0' + whole);
    else
        out = std::to_chars(out, out + kMaxValueChars, whole).ptr;
    *out++ = '.';
    std::memcpy(out, kDigitPairs.data() + 2 * (fraction / 10000), 2);
    std::memcpy(out + 2, kDigitPairs.data() + 2 * (fraction / 100 % 100), 2);
    std::memcpy(out + 4, kDigitPairs.data() + 2 * (fraction % 100), 2);
    return out + 6;
}

char *writeText(char *out, const char *text)
{
    while (*text != 0)
        *out++ = *text++;
    return out;
}

// Six decimals as the export has always written them: "NaN" for not a number, and from 1e21 up
// the shortest exponent form ("1e+21", "Infinity"); a negative zero loses its sign.
char *writeValue(char *out, double v)
{
    if (std::isnan(v))
        return writeText(out, "NaN");
    if (std::isinf(v))
        return writeText(out, v > 0 ? "Infinity" : "-Infinity");
    if (v == 0)
        v = 0; // -0 -> 0
    if (std::abs(v) >= 1e21)
        return std::to_chars(out, out + kMaxValueChars, v).ptr;
    return writeFixed6(out, v);
}

} // namespace

CubeLut CubeLut::parse(QByteArrayView text)
{
    CubeLut lut;
    double domainMin = 0;
    double domainMax = 1;
    std::vector<double> values;
    qsizetype at = 0;
    while (at <= text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = trimmed(text.sliced(at, end - at));
        at = end + 1;
        if (line.isEmpty() || line.front() == '#')
            continue;
        if (startsWithKeyword(line, "TITLE")) {
            lut.title = titleOf(line);
        } else if (startsWithKeyword(line, "LUT_3D_SIZE")) {
            if (!parseInt(lastToken(line), lut.size))
                lut.size = 0;
            // Room for the lattice, up to what the text could hold (two bytes a value at least).
            if (lut.size > 1 && lut.size <= kMaxSize)
                values.reserve(std::size_t(std::min<qint64>(qint64(lut.size) * lut.size * lut.size * 3, text.size() / 2 + 1)));
        } else if (startsWithKeyword(line, "LUT_1D_SIZE")) {
            throw CubeFormatError(QStringLiteral("1D .cube files are not supported"));
        } else if (startsWithKeyword(line, "DOMAIN_MIN")) {
            parseDouble(secondToken(line), domainMin); // unreadable: the default stays
        } else if (startsWithKeyword(line, "DOMAIN_MAX")) {
            parseDouble(secondToken(line), domainMax);
        } else if (isDataLine(line)) {
            forEachToken(line, [&](QByteArrayView token) {
                double v = 0;
                if (!parseDouble(token, v))
                    throw CubeFormatError(QStringLiteral("Invalid double"));
                values.push_back(v);
            });
        }
    }
    const qint64 wanted = lut.size > 1 && lut.size <= kMaxSize ? qint64(lut.size) * lut.size * lut.size * 3 : -1;
    if (wanted < 0 || qint64(values.size()) != wanted) {
        // Exact for every size a file could mean; a number past that only has to say "not this".
        const qint64 side = std::clamp<qint64>(lut.size, -1000000, 1000000);
        const qint64 shown = side * side * side * 3;
        throw CubeFormatError(QStringLiteral("bad .cube: size %1, %2 values (want %3)")
                                  .arg(lut.size)
                                  .arg(values.size())
                                  .arg(shown));
    }
    const double k = domainMax == domainMin ? 1.0 : 1.0 / (domainMax - domainMin);
    for (double &v : values)
        v = (v - domainMin) * k;
    lut.data = std::move(values);
    return lut;
}

QByteArray CubeLut::format() const
{
    QByteArray out;
    out.reserve(qsizetype(data.size()) * 9 + 128);
    out += "# Exported by DELVO Controller\n";
    if (!title.isEmpty())
        out += "TITLE \"" + title.toLatin1() + "\"\n";
    out += "LUT_3D_SIZE " + QByteArray::number(size) + '\n';
    char line[3 * (kMaxValueChars + 1)];
    for (std::size_t i = 0; i + 2 < data.size(); i += 3) {
        char *end = writeValue(line, data[i]);
        *end++ = ' ';
        end = writeValue(end, data[i + 1]);
        *end++ = ' ';
        end = writeValue(end, data[i + 2]);
        *end++ = '\n';
        out.append(line, end - line);
    }
    return out;
}

std::array<double, 3> CubeLut::sample(double r, double g, double b) const
{
    if (size < 2 || data.size() < std::size_t(size) * size * size * 3)
        return {r, g, b};
    const int e = size - 1;
    auto cell = [&](double v, int &index) {
        v = std::clamp(v, 0.0, 1.0);
        index = std::clamp(int(std::floor(v * e)), 0, size - 2);
        return v * e - index;
    };
    int i = 0;
    int j = 0;
    int k = 0;
    const double fr = cell(r, i);
    const double fg = cell(g, j);
    const double fb = cell(b, k);
    auto at = [&](int di, int dj, int dk, int channel) {
        return data[std::size_t((i + di) + size * ((j + dj) + size * (k + dk))) * 3 + channel];
    };
    // a(1 - f) + bf rather than a + (b - a)f: at f = 0 or 1 it gives a or b exactly, so the
    // lattice's own points come back unchanged.
    auto mix = [](double a, double b, double f) { return a * (1 - f) + b * f; };
    std::array<double, 3> out{};
    for (int c = 0; c < 3; ++c) {
        const double c00 = mix(at(0, 0, 0, c), at(1, 0, 0, c), fr);
        const double c10 = mix(at(0, 1, 0, c), at(1, 1, 0, c), fr);
        const double c01 = mix(at(0, 0, 1, c), at(1, 0, 1, c), fr);
        const double c11 = mix(at(0, 1, 1, c), at(1, 1, 1, c), fr);
        out[std::size_t(c)] = mix(mix(c00, c10, fg), mix(c01, c11, fg), fb);
    }
    return out;
}
