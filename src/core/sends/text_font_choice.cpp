/*
 * Helpers that turn the font catalog and reported values into what the text controls show; each
 * falls back to the first entry, the fallback sizes or a clamped value.
 */
#include "text_font_choice.h"

#include "text_protocol.h"

#include <algorithm>
#include <cstdlib>

namespace text_font_choice {

std::optional<FontEntry> shownEntry(const QList<FontEntry> &entries, int fontIndex)
{
    if (entries.isEmpty())
        return std::nullopt;
    // Linear search by font index; the first match wins if indices repeat.
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const FontEntry &e) { return e.index == fontIndex; });
    return it != entries.end() ? *it : entries.front();
}

QList<int> offeredSizes(const FontEntry &entry)
{
    if (!entry.sizes.isEmpty())
        return entry.sizes;
    return QList<int>(std::begin(text_protocol::kFallbackSizesPx), std::end(text_protocol::kFallbackSizesPx));
}

std::optional<int> shownSize(const QList<int> &offered, int current)
{
    std::optional<int> best;
    for (int size : offered) {
        // The distances are taken in qint64 so extreme sizes cannot overflow int. The strict
        // less-than keeps the earlier of two equally near sizes: offered {32, 64, 96} with current
        // 80 gives 64 (16 vs 16).
        if (!best || std::abs(qint64(size) - current) < std::abs(qint64(*best) - current))
            best = size;
    }
    return best;
}

std::optional<int> fontForFamily(const QList<FontEntry> &variants, const QString &currentVariant)
{
    if (variants.isEmpty())
        return std::nullopt;
    for (const FontEntry &e : variants) {
        if (e.variant == currentVariant)
            return e.index;
    }
    return variants.front().index;
}

int shownLayer(qint64 reported)
{
    // Reported 1 shows as 0 ("Above"), 7 clamps to 2 ("In"), and -3 clamps to 0.
    const qint64 layer = std::clamp<qint64>(reported, 0, text_protocol::kMaxLayer);
    return layer == text_protocol::kLayerIn ? text_protocol::kLayerIn : text_protocol::kLayerAbove;
}

} // namespace text_font_choice
