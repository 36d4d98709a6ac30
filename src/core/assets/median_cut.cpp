/*
 * Builds a palette by median cut. Opaque pixels are sampled into packed RGB values, then the box
 * whose widest channel spans the most is sorted on that channel and split at its middle count,
 * again and again. The mean of each final box becomes one palette colour. Each box keeps its
 * channel ranges, so only the two halves of a split are measured again. Splitting stops at
 * maxColours boxes or when no box of two or more colours has a nonzero range.
 */
#include "median_cut.h"

#include <algorithm>
#include <array>

namespace median_cut {

namespace {

using Packed = quint32; // R << 16 | G << 8 | B

// c = 0, 1, 2 picks red, green, blue through shifts of 16, 8 and 0.
int channel(Packed colour, int c) { return int(colour >> (16 - 8 * c)) & 0xFF; }

// A box of colours with the range of each channel, kept so that only split boxes are measured again.
struct Box {
    std::vector<Packed> colours;
    std::array<int, 3> range{};

    void measure()
    {
        std::array<int, 3> lo{255, 255, 255};
        std::array<int, 3> hi{0, 0, 0};
        for (Packed colour : colours) {
            for (int c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], channel(colour, c));
                hi[c] = std::max(hi[c], channel(colour, c));
            }
        }
        // Without this guard an empty box would report hi - lo = 0 - 255 = -255.
        for (int c = 0; c < 3; ++c)
            range[c] = colours.empty() ? 0 : hi[c] - lo[c];
    }
};

std::vector<Packed> sampleOpaque(QByteArrayView rgba)
{
    const qint64 pixels = rgba.size() / 4;
    // Example: 1,000,000 pixels gives step 1,000,000 / 65536 = 15, so 66,667 pixels are looked at.
    const qint64 step = pixels <= kSampleTarget ? 1 : pixels / kSampleTarget;
    std::vector<Packed> colours;
    colours.reserve(size_t(pixels / step + 1));
    const auto *p = reinterpret_cast<const quint8 *>(rgba.data());
    for (qint64 i = 0; i < pixels; i += step) {
        const quint8 *px = p + 4 * i;
        if (px[3] >= kAlphaThreshold)
            colours.push_back(Packed(px[0]) << 16 | Packed(px[1]) << 8 | Packed(px[2]));
    }
    return colours;
}

PaletteColour average(const std::vector<Packed> &colours)
{
    std::array<quint64, 3> sum{};
    for (Packed colour : colours) {
        for (int c = 0; c < 3; ++c)
            sum[c] += quint64(channel(colour, c));
    }
    // n is never zero: medianCut returns early when nothing is opaque, and each split leaves both
    // halves at least one colour. The divisions round each channel down.
    const quint64 n = colours.size();
    return {int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)};
}

} // namespace

std::vector<PaletteColour> medianCut(QByteArrayView rgba, int maxColours)
{
    std::vector<Packed> all = sampleOpaque(rgba);
    if (all.empty())
        return {};

    std::vector<Box> boxes(1);
    boxes[0].colours = std::move(all);
    boxes[0].measure();
    // A maxColours of 1 or less skips splitting and yields the mean of all sampled colours.
    while (int(boxes.size()) < maxColours) {
        // The widest channel of any splittable box; ties keep the earlier box, then the earlier channel.
        int bestRange = 0;
        size_t bestBox = 0;
        int bestChannel = -1;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colours.size() < 2)
                continue;
            for (int c = 0; c < 3; ++c) {
                if (boxes[i].range[c] > bestRange) {
                    bestRange = boxes[i].range[c];
                    bestBox = i;
                    bestChannel = c;
                }
            }
        }
        // No candidate means every box has one colour or holds a single repeated colour, so a
        // split would only duplicate palette entries.
        if (bestChannel < 0)
            break;

        std::vector<Packed> &colours = boxes[bestBox].colours;
        // Stable, so colours equal in the split channel keep their sampling order.
        std::stable_sort(colours.begin(), colours.end(),
                         [c = bestChannel](Packed a, Packed b) { return channel(a, c) < channel(b, c); });
        // The lower half keeps floor(n/2) colours: a box of 5 splits into 2 below and 3 above.
        const auto half = colours.begin() + std::ptrdiff_t(colours.size() / 2);
        Box upper;
        upper.colours.assign(half, colours.end());
        colours.erase(half, colours.end());
        boxes[bestBox].measure();
        upper.measure();
        // push_back may reallocate boxes, so the colours reference is not used after this point.
        // The new box goes last, which means ties favour older boxes.
        boxes.push_back(std::move(upper));
    }

    std::vector<PaletteColour> palette;
    palette.reserve(boxes.size());
    for (const Box &box : boxes)
        palette.push_back(average(box.colours));
    return palette;
}

} // namespace median_cut
