#include "crc32.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace assets {

quint32 crc32(QByteArrayView bytes)
{
    // zlib's CRC is this one, and it folds several words per step: about twice the speed of a
    // byte-sliced table on every flash and firmware chunk. Its length is a uInt, so a view larger
    // than that goes in pieces.
    uLong crc = ::crc32(0L, Z_NULL, 0);
    const auto *p = reinterpret_cast<const Bytef *>(bytes.data());
    qsizetype left = bytes.size();
    while (left > 0) {
        const auto piece = static_cast<uInt>(std::min<qsizetype>(left, std::numeric_limits<uInt>::max()));
        crc = ::crc32(crc, p, piece);
        p += piece;
        left -= piece;
    }
    return quint32(crc);
}

} // namespace assets
