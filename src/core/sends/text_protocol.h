#pragma once
// The text regions of a send on the wire: where each region's values live under the send, and what
// a device holds before anyone set them. Each send draws up to four regions; the controller shows
// one at a time.

#include "link/osc_value.h"

#include <QString>

#include <vector>

namespace text_protocol {

inline constexpr int kRegions = 4;

// Segments below the send: "text", then "region/<r>".
inline const QString kTextSegment = QStringLiteral("text");
inline QString regionSegment(int region) { return QStringLiteral("region/%1").arg(region); }
// "/send/<n>/text/region/<r>"
inline QString regionAddress(int send, int region)
{
    return QStringLiteral("/send/%1/").arg(send) + kTextSegment + QLatin1Char('/') + regionSegment(region);
}

// Leaves under a region.
inline const QString kLayer = QStringLiteral("osd");
inline const QString kString = QStringLiteral("string");
inline const QString kFont = QStringLiteral("font");
inline const QString kSize = QStringLiteral("size");
inline const QString kTracking = QStringLiteral("tracking");
inline const QString kLeading = QStringLiteral("leading");
inline const QString kColor = QStringLiteral("color");
inline const QString kCopper = QStringLiteral("copper"); // the device takes it but never reports it
inline const QString kAlpha = QStringLiteral("alpha");
inline const QString kPosX = QStringLiteral("pos/x");
inline const QString kPosY = QStringLiteral("pos/y");

// Layer values: drawn into the picture, or above everything else. The device takes 0 .. 2; the
// controller shows 1 as "Above" too.
inline constexpr int kLayerAbove = 0;
inline constexpr int kLayerIn = 2;
inline constexpr int kMaxLayer = 2;

inline constexpr int kDefaultSizePx = 64;
// The sizes offered for a font that lists none.
inline constexpr int kFallbackSizesPx[] = {32, 64, 96};

struct LeafDefault {
    QString leaf;
    OscArgs value;
};

// Every leaf of a region with the value a region starts with, in display order.
inline std::vector<LeafDefault> regionDefaults()
{
    return {
        {kLayer, {kLayerAbove}},    {kString, {QString()}}, {kFont, {0}},       {kSize, {kDefaultSizePx}},
        {kTracking, {0.0}},         {kLeading, {0.0}},      {kColor, {255, 255, 255}},
        {kCopper, {0}},             {kAlpha, {255.0}},      {kPosX, {100.0}},   {kPosY, {100.0}},
    };
}

} // namespace text_protocol
