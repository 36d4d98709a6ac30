#include "crc32.h"

#include <array>

namespace assets {

namespace {

constexpr quint32 kReflectedPolynomial = 0xEDB88320u;
constexpr quint32 kInitialValue = 0xFFFFFFFFu;
constexpr quint32 kFinalXor = 0xFFFFFFFFu;

using CrcTable = std::array<quint32, 256>;

CrcTable buildTable()
{
    CrcTable table{};
    for (quint32 n = 0; n < table.size(); ++n) {
        quint32 c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? kReflectedPolynomial ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// Built once, on first use (a function-local static is initialised exactly once).
const CrcTable &crcTable()
{
    static const CrcTable table = buildTable();
    return table;
}

} // namespace

quint32 crc32(QByteArrayView bytes)
{
    const CrcTable &table = crcTable();
    quint32 c = kInitialValue;
    for (const char byte : bytes)
        c = table[(c ^ static_cast<quint8>(byte)) & 0xFFu] ^ (c >> 8);
    return c ^ kFinalXor;
}

} // namespace assets
