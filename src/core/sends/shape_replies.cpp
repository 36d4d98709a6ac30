/*
 * Turns raw device replies about send 1's warp into checked values. Each decoder tests the
 * argument shape first, then the sizes, and only then reads numbers. A short or non-finite reply
 * yields a logged refusal, or for the mesh, its size alone.
 */
#include "shape_replies.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cmath>

using namespace shape_protocol;

namespace {

bool isFiniteNumber(const OscValue &v)
{
    return v.isNumber() && std::isfinite(v.toDouble());
}

} // namespace

std::optional<MeshReply> decodeMeshReply(const OscArgs &args)
{
    if (args.isEmpty() || !isFiniteNumber(args.front())) {
        qWarning() << "mesh reply without a size ignored";
        return std::nullopt;
    }
    MeshReply reply;
    // The size is clamped, then truncated: 12 becomes 9, 3.7 becomes 3, and a negative size
    // becomes 0.
    reply.size = int(std::clamp(args.front().toDouble(), 0.0, double(kMaxMeshSize)));
    const int n = reply.size;
    if (n < 2 || args.size() == 1)
        return reply;
    // A 3 x 3 mesh needs 18 numbers after the size; any extra numbers are ignored.
    const qsizetype needed = qsizetype(2) * n * n;
    if (args.size() - 1 < needed) {
        qWarning() << "mesh reply with" << args.size() - 1 << "numbers for a" << n << "x" << n << "mesh: offsets ignored";
        return reply;
    }
    std::array<QPointF, kMeshPoints> offsets{};
    // One bad pair drops the whole list, because reply.offsets is set only after every pair
    // passed.
    for (qsizetype k = 0; k < qsizetype(n) * n; ++k) {
        const OscValue &x = args[1 + 2 * k];
        const OscValue &y = args[2 + 2 * k];
        if (!isFiniteNumber(x) || !isFiniteNumber(y)) {
            qWarning() << "mesh reply with a value that is not a finite number: offsets ignored";
            return reply;
        }
        offsets[std::size_t(k)] = QPointF(x.toDouble(), y.toDouble());
    }
    reply.offsets = offsets;
    return reply;
}

std::optional<WarpLutPreview> decodeWarpLutReply(const OscArgs &args)
{
    if (args.size() < 4 || !isFiniteNumber(args[0]) || !args[3].isBytes()) {
        qWarning() << "warp LUT reply of an unknown form ignored";
        return std::nullopt;
    }
    const double m = args[0].toDouble();
    // Only whole grid sizes from 2 to kMaxLutGridSize pass, which keeps count and the reserved
    // vector small.
    if (m <= 1 || m > kMaxLutGridSize || m != std::floor(m)) {
        qWarning() << "warp LUT reply with grid size" << m << "ignored";
        return std::nullopt;
    }
    const int gridSize = int(m);
    const QByteArray blob = args[3].toBytes();
    const qsizetype count = qsizetype(gridSize) * gridSize;
    // m = 3 needs 36 bytes; trailing bytes are ignored.
    if (blob.size() < count * kLutBytesPerPoint) {
        qWarning() << "warp LUT reply with" << blob.size() << "bytes for a" << gridSize << "grid ignored";
        return std::nullopt;
    }
    WarpLutPreview preview;
    preview.gridSize = gridSize;
    preview.points.reserve(std::size_t(count));
    const auto *bytes = reinterpret_cast<const uchar *>(blob.constData());
    for (qsizetype k = 0; k < count; ++k) {
        const qint16 x = qFromLittleEndian<qint16>(bytes + k * kLutBytesPerPoint);
        const qint16 y = qFromLittleEndian<qint16>(bytes + k * kLutBytesPerPoint + 2);
        // Fixed point to frame units: a raw 2048 becomes 0.5, half the frame.
        preview.points.emplace_back(double(x) / kLutFixedOne, double(y) / kLutFixedOne);
    }
    return preview;
}
