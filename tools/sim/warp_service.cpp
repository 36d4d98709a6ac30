/*
 * Computes send 1's warp as the simulated device would and serves it over OSC. WarpService::shape
 * reads each geometry value from the device's parameter store, falling back to a default, and adds
 * the clock time and the mesh offsets the service keeps itself. WarpShape::map turns a picture
 * point into a frame position, and warpLutBlob samples map on a grid to build the LUT reply. The
 * mesh size lives in the parameter store while the offsets live only in _mesh, so every mesh
 * report reads both.
 */
#include "warp_service.h"

#include "sim_device.h"

#include <QElapsedTimer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

using namespace warp_protocol;

namespace {

// number() appends a leaf such as "scale/x" to this prefix to find each stored value.
const QString kShape = QStringLiteral("/send/1/shape/");
const QString kLut = QStringLiteral("/send/1/shape/warp/lut");
const QString kMesh = QStringLiteral("/send/1/shape/warp/mesh");
const QString kMeshSize = QStringLiteral("/send/1/shape/warp/mesh/size");
const QString kMeshPoint = QStringLiteral("/send/1/shape/warp/mesh/point");

// Bilinear map over a quad given as top-left, top-right, bottom-right, bottom-left.
QPointF bilinear(const std::array<QPointF, 4> &q, double u, double v)
{
    // At u = 0, v = 0 this gives q[0]; at u = 1, v = 1 it gives q[2].
    const QPointF top = q[0] + (q[1] - q[0]) * u;
    const QPointF bottom = q[3] + (q[2] - q[3]) * u;
    return top + (bottom - top) * v;
}

// The mesh offset at (u, v), interpolated between the mesh points around it.
QPointF meshOffset(const WarpShape &s, double u, double v)
{
    // Needs n >= 2, which map checks. With n = 3 and u = 0.75, gu = 1.5, so j = 1 and the cell
    // fraction is 0.5. At u = 1, gu = 2 and j is held at 1 with fraction 1, so the last column is
    // reached without reading past it.
    const int n = s.meshSize;
    const double gu = std::clamp(u, 0.0, 1.0) * (n - 1);
    const double gv = std::clamp(v, 0.0, 1.0) * (n - 1);
    const int j = std::min(int(gu), n - 2);
    const int i = std::min(int(gv), n - 2);
    auto at = [&](int row, int col) { return s.mesh[size_t(n * row + col)]; };
    const std::array<QPointF, 4> cell{at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)};
    return bilinear(cell, gu - j, gv - i);
}

// A missing value, an empty argument list or a non-number first argument all give the fallback.
double number(const SimDevice &device, const QString &leaf, double fallback)
{
    const auto v = device.value(kShape + leaf);
    return v && !v->isEmpty() && v->front().isNumber() ? v->front().toDouble() : fallback;
}

} // namespace

QPointF WarpShape::map(double u, double v) const
{
    const double W = kFrameWidthPx;
    const double H = kFrameHeightPx;
    const double sx = std::clamp(scaleX, 0.05, 4.0);
    const double sy = std::clamp(scaleY, 0.05, 4.0);
    // posX 0.5 centres the picture. With posX = 1 and scale 1 the centre lands at W/2 + 0.5·W·2 =
    // 1.5W, so the picture's left edge sits on the frame's right edge.
    const QPointF centre(W / 2 + (posX - 0.5) * W * (sx + 1), H / 2 + (posY - 0.5) * H * (sy + 1));
    // The default rotation of 180 gives theta 0, so no rotation.
    const double theta = (180 - rotationDeg) * std::numbers::pi / 180;
    const double w = W * sx;
    const double h = H * sy;
    // Keystone and shear come in frame pixels and grow with the picture: at scaleX 2, keyH 10
    // becomes kh 20.
    const double kh = keyH / W * w, kv = keyV / H * h, gx = shearX / W * w, gy = shearY / H * h;

    // The picture in its own coordinates (centre at 0, y down): keystone and shear, then crop.
    const std::array<QPointF, 4> outer{QPointF(-w / 2 + kh - gx, -h / 2 + kv - gy), QPointF(w / 2 - kh - gx, -h / 2 + gy),
                                       QPointF(w / 2 + gx, h / 2 + gy), QPointF(-w / 2 + gx, h / 2 - kv - gy)};
    // Crop moves the corners inward along the keystoned quad, so the crop follows the keystone.
    const std::array<QPointF, 4> cropped{bilinear(outer, cropLeft, cropTop), bilinear(outer, 1 - cropRight, cropTop),
                                         bilinear(outer, 1 - cropRight, 1 - cropBottom),
                                         bilinear(outer, cropLeft, 1 - cropBottom)};
    QPointF p = bilinear(cropped, u, v);
    // The mesh offset applies only for meshSize > 1, which meshOffset needs, and is scaled by the
    // picture size like keystone.
    if (meshSize > 1) {
        const QPointF o = meshOffset(*this, u, v);
        p += QPointF(o.x() / W * w, o.y() / H * h);
    }
    // Lens: points move away from (barrel > 0) or towards the lens centre with the square of
    // their distance, measured in half picture sizes.
    const QPointF lens(lensX / W * w, lensY / H * h);
    const QPointF d = p - lens;
    // With the lens at 0, r2 is 1 at the middle of an edge and 2 at a corner, so barrel 400 scales
    // a corner by 1 + 0.25·1·2/2 = 1.25, which is kBarrelMaxBend.
    const double r2 = std::pow(d.x() / (w / 2), 2) + std::pow(d.y() / (h / 2), 2);
    p = lens + d * (1 + kBarrelMaxBend * barrel / kBarrelFullScale * r2 / 2);

    const double c = std::cos(theta), s = std::sin(theta);
    const QPointF out = centre + QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
    // Dividing by the frame size gives frame units, so 0..1 spans the frame.
    return QPointF(out.x() / W, out.y() / H) + animationOffset(u, v);
}

bool WarpShape::isAnimated() const
{
    // A field pattern counts only when its amplitude is positive.
    return (field != 0 && fieldAmp > 0) || wobble > 0 || breathe > 0 || roam > 0;
}

// Not the device's own motion, only enough of one that a preview polled over time visibly moves.
QPointF WarpShape::animationOffset(double u, double v) const
{
    if (!isAnimated())
        return {};
    // Wobble, field and breathe repeat every second; roam uses phase / 2, so it draws one circle
    // every two seconds.
    const double phase = 2 * std::numbers::pi * timeS;
    // A knob value k moves points by up to 0.1·k pixels, here turned into frame units.
    const double reachX = kAnimationReach / kFrameWidthPx;
    const double reachY = kAnimationReach / kFrameHeightPx;
    QPointF o;
    if (field != 0 && fieldAmp > 0) // ripples across the picture
        o += QPointF(fieldAmp * reachX * std::sin(phase + 4 * std::numbers::pi * v),
                     fieldAmp * reachY * std::sin(phase + 4 * std::numbers::pi * u));
    if (wobble > 0) // side to side
        o += QPointF(wobble * reachX * std::sin(phase), 0);
    if (breathe > 0) // growing and shrinking about the centre
        o += QPointF(u - 0.5, v - 0.5) * (breathe * reachY * std::sin(phase));
    if (roam > 0) // drifting in a circle
        o += QPointF(roam * reachX * std::cos(phase / 2), roam * reachY * std::sin(phase / 2));
    return o;
}

QByteArray warpLutBlob(const WarpShape &shape, int gridSize)
{
    // A gridSize below 2 is raised to 2, so m - 1 is never zero in the division below.
    const int m = std::max(gridSize, 2);
    QByteArray blob(qsizetype(m) * m * 4, '\0');
    auto fixed = [](double frameUnits) {
        // Frame units times 4096, saturated to int16, so positions beyond about ±8 frames all read
        // as the limit.
        return qint16(std::clamp<long>(std::lround(frameUnits * kLutFixedOne), INT16_MIN, INT16_MAX));
    };
    char *out = blob.data();
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
            // j runs across columns as u and i down rows as v, giving the row-by-row order of the
            // reply.
            const QPointF p = shape.map(double(j) / (m - 1), double(i) / (m - 1));
            qToLittleEndian<qint16>(fixed(p.x()), out);
            qToLittleEndian<qint16>(fixed(p.y()), out + 2);
            out += 4;
        }
    }
    return blob;
}

WarpService::WarpService(SimDevice &device, Clock clock) : _device(device), _clock(std::move(clock))
{
    // The std::function holds the shared_ptr, so the timer, started at construction, lives as long
    // as any copy of the clock.
    if (!_clock) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        _clock = [started] { return double(started->nsecsElapsed()) / 1e9; };
    }
}

WarpShape WarpService::shape() const
{
    const SimDevice &d = _device;
    WarpShape s;
    s.scaleX = number(d, QStringLiteral("scale/x"), 1);
    s.scaleY = number(d, QStringLiteral("scale/y"), 1);
    s.posX = number(d, QStringLiteral("pos/x"), 0.5);
    s.posY = number(d, QStringLiteral("pos/y"), 0.5);
    s.rotationDeg = number(d, QStringLiteral("rotation"), 180);
    s.cropLeft = std::clamp(number(d, QStringLiteral("crop/left"), 0), 0.0, 0.95);
    s.cropRight = std::clamp(number(d, QStringLiteral("crop/right"), 0), 0.0, 0.95);
    s.cropTop = std::clamp(number(d, QStringLiteral("crop/top"), 0), 0.0, 0.95);
    s.cropBottom = std::clamp(number(d, QStringLiteral("crop/bottom"), 0), 0.0, 0.95);
    s.keyH = number(d, QStringLiteral("warp/key_h"), 0);
    s.keyV = number(d, QStringLiteral("warp/key_v"), 0);
    s.shearX = number(d, QStringLiteral("warp/shear_x"), 0);
    s.shearY = number(d, QStringLiteral("warp/shear_y"), 0);
    s.barrel = number(d, QStringLiteral("warp/barrel"), 0);
    s.lensX = number(d, QStringLiteral("warp/lens_x"), 0);
    s.lensY = number(d, QStringLiteral("warp/lens_y"), 0);
    // Only whether a field is set matters to map.
    s.field = number(d, QStringLiteral("warp/field"), 0) != 0 ? 1 : 0; // which pattern does not matter here
    s.fieldAmp = number(d, QStringLiteral("warp/famp"), 0);
    s.wobble = number(d, QStringLiteral("warp/wobble"), 0);
    s.breathe = number(d, QStringLiteral("warp/breathe"), 0);
    s.roam = number(d, QStringLiteral("warp/roam"), 0);
    // The time is read when shape() is called, so each LUT query samples the animation at that
    // moment.
    s.timeS = _clock();
    s.meshSize = _meshSize();
    s.mesh = _mesh;
    return s;
}

int WarpService::_meshSize() const
{
    // Clamped as a number first: a huge or NaN value from a controller must not reach the int cast.
    const double size = number(_device, QStringLiteral("warp/mesh/size"), 0);
    // A NaN gives 0; a size of 0 or 1 means no mesh.
    return std::isfinite(size) ? int(std::clamp(size, 0.0, double(kMaxMeshSize))) : 0;
}

bool WarpService::handle(const OscMessage &message)
{
    const QString &a = message.address;
    if (a == kLut) {
        // The LUT and the mesh are answered only as queries; with arguments they are still claimed
        // and ignored.
        if (message.args.isEmpty())
            _device.reply(kLut, {kLutGridSize, kFrameWidthPx, kFrameHeightPx, warpLutBlob(shape())});
        return true;
    }
    if (a == kMesh) {
        if (message.args.isEmpty())
            _device.reply(kMesh, _meshArgs());
        return true;
    }
    // A size query without arguments is not taken here, so it reaches the parameter store, which
    // answers with the stored value.
    if (a == kMeshSize && !message.args.isEmpty()) {
        _setMeshSize(message.args.front());
        return true;
    }
    if (a == kMeshPoint) {
        _setMeshPoint(message.args);
        return true;
    }
    return false;
}

void WarpService::_setMeshSize(const OscValue &size)
{
    if (!size.isNumber())
        return;
    const double wanted = size.toDouble();
    const int n = std::isfinite(wanted) ? int(std::clamp(wanted, 0.0, double(kMaxMeshSize))) : 0;
    // A new size clears every offset rather than resampling the mesh, then the store, the size
    // report and the whole mesh report follow.
    _mesh.fill(QPointF());
    _device.setValue(kMeshSize, {n});
    _device.report(kMeshSize, {n});
    _device.report(kMesh, _meshArgs());
}

void WarpService::_setMeshPoint(const OscArgs &args)
{
    const int n = _meshSize();
    if (args.size() < 4 || !std::all_of(args.begin(), args.begin() + 4, [](const OscValue &v) { return v.isNumber(); }))
        return;
    // Clamping before the cast keeps huge values from overflowing. With n = 3, 2.7 gives column 2
    // and 5 becomes 3, which is rejected.
    auto cell = [n](double v) { return std::isfinite(v) ? int(std::clamp(v, -1.0, double(n))) : -1; };
    const int column = cell(args[0].toDouble());
    const int row = cell(args[1].toDouble());
    if (column < 0 || row < 0 || column >= n || row >= n)
        return;
    const double x = args[2].toDouble(), y = args[3].toDouble();
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    // Offsets are reported back rounded to ints: keep them where that is defined.
    constexpr double kMaxOffsetPx = 4 * kFrameWidthPx;
    // Limits offsets to ±7680 px, four frame widths.
    _mesh[size_t(n * row + column)] = QPointF(std::clamp(x, -kMaxOffsetPx, kMaxOffsetPx), std::clamp(y, -kMaxOffsetPx, kMaxOffsetPx));
    _device.report(kMesh, _meshArgs());
}

OscArgs WarpService::_meshArgs() const
{
    const int n = _meshSize();
    OscArgs args{n};
    // A mesh of size n >= 2 gives 1 + 2n² arguments, 9 for n = 2; below that only the size goes
    // out.
    for (int k = 0; k < (n > 1 ? n * n : 0); ++k)
        args << qRound(_mesh[size_t(k)].x()) << qRound(_mesh[size_t(k)].y());
    return args;
}
