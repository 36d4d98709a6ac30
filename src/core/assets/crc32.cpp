#include "crc32.h"

#include <array>

namespace assets {

namespace {

constexpr quint32 kReflectedPolynomial = 0xEDB88320u;
constexpr quint32 kInitialValue = 0xFFFFFFFFu;
constexpr quint32 kFinalXor = 0xFFFFFFFFu;

// tables[0] is the classic byte table; tables[k] advances a byte that is followed by k more, so
// eight bytes are folded in per step ("slicing by eight": the same CRC, several times faster on
// every flash chunk and firmware chunk).
using CrcTables = std::array<std::array<quint32, 256>, 8>;

CrcTables buildTables()
{
    CrcTables tables{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? kReflectedPolynomial ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (quint32 n = 0; n < 256; ++n) {
        for (size_t k = 1; k < tables.size(); ++k)
            tables[k][n] = tables[0][tables[k - 1][n] & 0xFFu] ^ (tables[k - 1][n] >> 8);
    }
    return tables;
}

// Built once, on first use (a function-local static is initialised exactly once).
const CrcTables &crcTables()
{
    static const CrcTables tables = buildTables();
    return tables;
}

} // namespace

quint32 crc32(QByteArrayView bytes)
{
    const CrcTables &t = crcTables();
    const auto *p = reinterpret_cast<const quint8 *>(bytes.data());
    qsizetype left = bytes.size();
    quint32 c = kInitialValue;
    for (; left >= 8; left -= 8, p += 8) {
        const quint32 low = c ^ (quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
        c = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^ t[3][p[4]]
            ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; left > 0; --left, ++p)
        c = t[0][(c ^ *p) & 0xFFu] ^ (c >> 8);
    return c ^ kFinalXor;
}

} // namespace assets
