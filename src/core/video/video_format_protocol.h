#pragma once
// Where the device reports the video formats at its inputs, analog sends, HDMI output and return,
// the input labels, and which source feeds each send.

#include <QString>

namespace video_format_protocol {

inline constexpr int kInputCount = 4;
inline constexpr int kSendCount = 3;
inline constexpr int kMaxLabelChars = 16; // "/input/<n>/label"

// The leaves every input reports under "/input/<n>/".
inline const QString kConnected = QStringLiteral("connected");
inline const QString kResolution = QStringLiteral("resolution");
inline const QString kFramerate = QStringLiteral("framerate");
inline const QString kBitDepth = QStringLiteral("bit_depth");
inline const QString kColorspace = QStringLiteral("colorspace");
inline const QString kSubsampling = QStringLiteral("chroma_subsampling");
inline const QString kInterlaced = QStringLiteral("interlaced");
inline const QString kLabel = QStringLiteral("label");

inline QString inputAddress(int input, const QString &leaf) { return QStringLiteral("/input/%1/%2").arg(input).arg(leaf); }

// The source of send n: 1..4 an input, 5 the return.
inline QString sendInputAddress(int send) { return QStringLiteral("/send/%1/input").arg(send); }
inline constexpr int kReturnSource = 5;
inline QString sendHdmiConnectedAddress(int send) { return QStringLiteral("/send/%1/hdmi_connected").arg(send); }

// The analog format, shared by the analog sends and the return.
inline const QString kAnalogResolution = QStringLiteral("/analog_format/resolution");
inline const QString kAnalogFramerate = QStringLiteral("/analog_format/framerate");
inline const QString kAnalogColorspace = QStringLiteral("/analog_format/colorspace");
inline const QString kAnalogInterlaced = QStringLiteral("/analog_format/interlaced");

inline const QString kReturnSourceValid = QStringLiteral("/return/tbc/source_valid");

// The HDMI output.
inline const QString kOutputResolution = QStringLiteral("/output/resolution");
inline const QString kOutputFramerate = QStringLiteral("/output/framerate");
inline const QString kOutputBitDepth = QStringLiteral("/output/bit_depth");
inline const QString kOutputColorspace = QStringLiteral("/output/colorspace");
inline const QString kOutputSubsampling = QStringLiteral("/output/chroma_subsampling");
inline const QString kOutputConnected = QStringLiteral("/output/connected");

} // namespace video_format_protocol
