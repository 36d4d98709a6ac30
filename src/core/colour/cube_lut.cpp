#include "cube_lut.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <cmath>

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

// A whole token as a double: a leading "+" is allowed, as is "nan" or "inf" in any case.
bool parseDouble(QByteArrayView token, double &out)
{
    const char *first = token.data();
    const char *last = first + token.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last && first != last;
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

// Six decimals as the export has always written them: "NaN" for not a number, and from 1e21 up
// the shortest exponent form ("1e+21", "Infinity"); a negative zero loses its sign.
void appendValue(QByteArray &out, double v)
{
    char buffer[64];
    if (std::isnan(v)) {
        out += "NaN";
        return;
    }
    if (std::isinf(v)) {
        out += v > 0 ? "Infinity" : "-Infinity";
        return;
    }
    if (v == 0)
        v = 0; // -0 -> 0
    const auto result = std::abs(v) >= 1e21 ? std::to_chars(buffer, buffer + sizeof buffer, v)
                                            : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr - buffer);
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
    for (std::size_t i = 0; i + 2 < data.size(); i += 3) {
        appendValue(out, data[i]);
        out += ' ';
        appendValue(out, data[i + 1]);
        out += ' ';
        appendValue(out, data[i + 2]);
        out += '\n';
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
