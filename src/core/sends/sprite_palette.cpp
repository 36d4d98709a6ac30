/*
 * Reads and edits one sprite's palette bytes in place, addressing each entry's bytes by entry
 * index and byte offset. Colours are stored in limited range and converted to and from full range
 * through sprite_format. Entries outside the palette read as black or zero opacity, and writes to
 * them are ignored. shownOrder ranks the shown entries by computed luma and chroma, and
 * toggleCopper works out what an entry's copper button does.
 */
#include "sprite_palette.h"

#include <algorithm>

namespace {

// Byte positions within one entry.
constexpr int kRed = 0;
// Green comes last within an entry, so colour() reads red, green and blue from offsets 0, 3 and 2.
constexpr int kOpacity = 1;
constexpr int kBlue = 2;
constexpr int kGreen = 3;

} // namespace

std::optional<SpritePalette> SpritePalette::fromBytes(const QByteArray &bytes)
{
    // left() drops any bytes past the palette, so operator== compares palette bytes only.
    if (bytes.size() < sprite_format::kPaletteBytes)
        return std::nullopt;
    return SpritePalette(bytes.left(sprite_format::kPaletteBytes));
}

int SpritePalette::_byte(int entry, int offset) const
{
    // Entry k at offset o sits at byte k * kPaletteEntryBytes + o. For example, entry 2's opacity
    // is byte 9 with four-byte entries. The quint8 cast makes bytes of 128 and up read as
    // 128..255, not as negatives.
    return quint8(_bytes[entry * sprite_format::kPaletteEntryBytes + offset]);
}

void SpritePalette::_setByte(int entry, int offset, int value)
{
    _bytes[entry * sprite_format::kPaletteEntryBytes + offset] = char(quint8(value));
}

QColor SpritePalette::colour(int entry) const
{
    if (!_valid(entry))
        return QColor(Qt::black);
    return QColor(sprite_format::fullRange(_byte(entry, kRed)), sprite_format::fullRange(_byte(entry, kGreen)),
                  sprite_format::fullRange(_byte(entry, kBlue)));
}

int SpritePalette::opacity(int entry) const
{
    return _valid(entry) ? _byte(entry, kOpacity) : 0;
}

void SpritePalette::setColour(int entry, const QColor &colour)
{
    if (!_valid(entry))
        return;
    // toRgb lets colours given in another spec yield RGB components; the opacity byte is left as
    // it was.
    const QColor rgb = colour.toRgb();
    _setByte(entry, kRed, sprite_format::limitedRange(rgb.red()));
    _setByte(entry, kBlue, sprite_format::limitedRange(rgb.blue()));
    _setByte(entry, kGreen, sprite_format::limitedRange(rgb.green()));
}

void SpritePalette::setOpacity(int entry, int opacity)
{
    if (_valid(entry))
        _setByte(entry, kOpacity, std::clamp(opacity, 0, 255));
}

QList<int> SpritePalette::shownOrder() const
{
    struct Key {
        int entry;
        int luma; // x 1000, so equal lumas compare equal
        int chroma;
    };
    QList<Key> keys;
    for (int e = kFirstShownEntry; e <= kLastEntry; ++e) {
        const QColor c = colour(e);
        const int r = c.red(), g = c.green(), b = c.blue();
        // Pure red (255, 0, 0) gives luma 76245 and chroma 255; mid grey (128, 128, 128) gives
        // luma 128000 and chroma 0, so the red is listed first.
        keys.append({e, 299 * r + 587 * g + 114 * b, std::max({r, g, b}) - std::min({r, g, b})});
    }
    // A stable sort keeps entries with equal luma and chroma in entry order, which gives the last
    // tie-break.
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        return a.luma != b.luma ? a.luma < b.luma : a.chroma < b.chroma;
    });
    QList<int> order;
    for (const Key &k : keys)
        order.append(k.entry);
    return order;
}

CopperChange toggleCopper(std::optional<int> copper, int entry)
{
    // An empty optional never equals an entry. So with copper at 3, pressing 3 gives off plus a
    // resend, and pressing 5 gives {5, on, resend}. With no copper, pressing 5 gives {5, on, no
    // resend}.
    if (copper == entry)
        return {std::nullopt, false, true};
    return {entry, true, copper.has_value()};
}
