/*
 * Packs a CubeLut into the device's fixed-size blob: a zeroed buffer gets the magic, the all-ones
 * marker word and a byte-per-character name, then the LUT sampled on the 17-point lattice with red
 * varying fastest, each sampled value a 12-bit code in a little-endian 16-bit word.
 */
#include "lut3d_blob.h"

#include "colour/lut3d_protocol.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace lut3d_protocol;

namespace {

quint16 code(double v)
{
    if (std::isnan(v))
        return quint16(kMaxCode);
    // Clamping before scaling keeps codes in 0..4095; e.g. 0.5 gives lround(2047.5) = 2048.
    return quint16(std::lround(std::clamp(v, 0.0, 1.0) * kMaxCode));
}

} // namespace

QByteArray packLut3dBlob(const CubeLut &lut, const QString &name)
{
    QByteArray blob(qsizetype(kBlobBytes), '\0');
    char *out = blob.data();
    std::memcpy(out, kMagic, 4);
    qToLittleEndian<quint32>(kMarker, out + kMarkerOffset);
    // Because the buffer starts zeroed, a truncated name still ends in a zero byte.
    const qsizetype nameChars = std::min<qsizetype>(name.size(), kMaxNameChars);
    for (qsizetype i = 0; i < nameChars; ++i)
        out[kNameOffset + i] = char(name.at(i).unicode() & 0xFF);
    char *word = out + kHeaderBytes;
    const double last = kLatticePoints - 1;
    for (int b = 0; b < kLatticePoints; ++b) {
        for (int g = 0; g < kLatticePoints; ++g) {
            for (int r = 0; r < kLatticePoints; ++r) {
                for (const double v : lut.sample(r / last, g / last, b / last)) {
                    qToLittleEndian<quint16>(code(v), word);
                    word += 2;
                }
            }
        }
    }
    return blob;
}
