#pragma once
// The analog send/return format and the colour matrix between its three components and RGB, and
// the two sync settings that decide whether the format may be changed.

#include "adc/adc_protocol.h"

#include <QString>
#include <QStringList>

#include <array>

namespace analog_format_protocol {

// Under the card's address segment.
inline const QString kSegment = QStringLiteral("analog_format");
inline const QString kResolutionLeaf = QStringLiteral("resolution");
inline const QString kFramerateLeaf = QStringLiteral("framerate");
inline const QString kColorspaceLeaf = QStringLiteral("colorspace");
inline const QString kInterlacedLeaf = QStringLiteral("interlaced");
inline const QString kCompositeLeaf = QStringLiteral("composite");
inline const QString kColorMatrixLeaf = QStringLiteral("color_matrix"); // nine floats, row by row

inline const QStringList kResolutions{QStringLiteral("1920x1080"), QStringLiteral("1280x720"), QStringLiteral("720x576"),
                                      QStringLiteral("720x480")};
inline constexpr std::array<double, 5> kFramerates{60, 50, 30, 25, 24};

inline const QString kRgb = QStringLiteral("RGB");
inline const QString kYuv = QStringLiteral("YUV");
inline const QString kCustom = QStringLiteral("Custom");
inline const QStringList kColorspaces{kRgb, kYuv, kCustom};

inline const QStringList kChannelLabels{QStringLiteral("Channel 1"), QStringLiteral("Channel 2"),
                                        QStringLiteral("Channel 3")};

// Resolution, frame rate and scan follow the device's own timing unless the return syncs to the
// sends or the sends are not genlocked to the return (the sync settings live with the ADC's).
inline bool formatEditable(const QString &syncMode, bool dacGenlock)
{
    return syncMode == adc_protocol::kSyncLocked || !dacGenlock;
}

} // namespace analog_format_protocol
