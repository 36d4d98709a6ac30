#pragma once
// The device's colour addresses and its imported 3D LUT: where the blob lives in flash, its layout,
// the colour page the export reads back, and the requests that load, report and clear the LUT.

#include <QString>

#include <QtGlobal>

namespace lut3d_protocol {

inline constexpr qint64 kFlashAddress = 0xFE0000; // the LUT blob in the asset flash
inline constexpr int kLatticePoints = 17;          // per axis, on the device
inline constexpr int kHeaderBytes = 40;            // magic, marker word, name field
inline constexpr int kMarkerOffset = 4;
inline constexpr int kNameOffset = 8;
inline constexpr int kNameFieldBytes = 32;         // the last byte always zero
inline constexpr int kMaxNameChars = kNameFieldBytes - 1;
inline constexpr qint64 kBlobBytes = kHeaderBytes + qint64(kLatticePoints) * kLatticePoints * kLatticePoints * 3 * 2;
static_assert(kBlobBytes == 29518);
static_assert(kNameOffset + kNameFieldBytes == kHeaderBytes);
inline constexpr int kMaxCode = 4095; // 12-bit codes in 16-bit little-endian words
inline constexpr char kMagic[] = "LUT3";
inline constexpr quint32 kMarker = ~quint32(0); // every bit set

// Only send 1 takes an imported LUT and has grade zones.
inline constexpr int kLutSend = 1;
inline constexpr int kGradeSend = 1;

// Under "/send/<n>/color".
inline QString colorBase(int send) { return QStringLiteral("/send/%1/color").arg(send); }
inline const QString kApply = QStringLiteral("/lut3d/apply");   // request/reply, send 1; reply: status, name
inline const QString kStatus = QStringLiteral("/lut3d/status"); // reply: active 0/1, name
inline const QString kEnable = QStringLiteral("/lut3d/enable"); // int 0 clears
inline constexpr int kApplied = 0; // the apply reply's status when the device took the blob
inline constexpr int kDisable = 0; // the enable argument that clears the imported LUT

// The colour page the export reads back, each a query under colorBase(send).
// Picture controls in the order they are read; one number each.
inline const QString kPictureControls[] = {QStringLiteral("/brightness"), QStringLiteral("/contrast"),
                                           QStringLiteral("/saturation"), QStringLiteral("/hue")};
// Tone curves: "/lut/" + channel; the reply is a flat list x0, y0, x1, y1, ...
inline const QString kCurveChannels[] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
inline QString curveAddress(int send, const QString &channel)
{
    return colorBase(send) + QStringLiteral("/lut/") + channel;
}
// Grade zones (send 1): "/grade/<zone>/<param>", zones and parameters in the model's order.
inline const QString kGradeZones[] = {QStringLiteral("shadows"), QStringLiteral("midtones"),
                                      QStringLiteral("highlights")};
inline const QString kGradeParams[] = {QStringLiteral("shift_x"),  QStringLiteral("shift_y"),    QStringLiteral("lift"),
                                       QStringLiteral("contrast"), QStringLiteral("saturation"), QStringLiteral("level"),
                                       QStringLiteral("blend")};
inline QString gradeAddress(const QString &zone, const QString &param)
{
    return colorBase(kGradeSend) + QStringLiteral("/grade/") + zone + u'/' + param;
}

} // namespace lut3d_protocol
