#pragma once
// The palette search of sprite conversion: median cut over the opaque pixels of an RGBA buffer,
// weighted by pixel count, into at most 15 colours.

#include <QByteArrayView>

#include <vector>

struct PaletteColour {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const PaletteColour &) const = default;
};

namespace median_cut {

// Buffers larger than this many pixels are sampled at an even step, bounding the cost.
inline constexpr qint64 kSampleTarget = 65536;
inline constexpr int kAlphaThreshold = 128; // pixels below it are transparent

// rgba holds 4 bytes (R, G, B, A) per pixel; a trailing partial pixel is ignored. Empty when no
// sampled pixel is opaque.
std::vector<PaletteColour> medianCut(QByteArrayView rgba, int maxColours = 15);

} // namespace median_cut
