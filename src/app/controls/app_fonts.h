#pragma once
// The interface's two faces, shipped inside the program: a DIN face for every label and value and a
// Courier face for read-outs, addresses and diagnostics. Both carry tabular figures.

#include <QFont>
#include <QString>

namespace app_fonts {

inline const QString kUiFamily = QStringLiteral("Delvo DIN");
inline const QString kMonoFamily = QStringLiteral("Delvo Mono");

// Registers both faces with the font database; idempotent. False if either could not be loaded
// (then Qt's fallbacks are used and text metrics come from them).
bool load();

// The UI face at a pixel size. Sizes are set in pixels (rounded) so that text measures the same on
// widgets and on offscreen images, whose point-to-pixel ratios differ.
QFont ui(qreal pixelSize, int weight = QFont::Normal);
// The monospaced face, falling back to "Courier New" and then the system's monospace.
QFont mono(qreal pixelSize, int weight = QFont::Normal);

} // namespace app_fonts
