// The palette as the sprite panel edits it: the byte layout the device reads (R, opacity, B, G in
// limited range), the dark-to-light order of the swatches, and the copper button's messages.

#include "sends/sprite_palette.h"

#include <gtest/gtest.h>

namespace {

QByteArray entryBytes(const SpritePalette &p, int entry) { return p.bytes().mid(entry * 4, 4); }
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(quint8(v)));
    return out;
}

SpritePalette blank() { return *SpritePalette::fromBytes(QByteArray(64, '\0')); }

} // namespace

TEST(SpritePalette, ReadsAndWritesEntriesInTheDeviceLayout)
{
    EXPECT_FALSE(SpritePalette::fromBytes(QByteArray(63, '\0')));
    EXPECT_EQ(SpritePalette::fromBytes(QByteArray(70, '\x10'))->bytes().size(), 64);

    SpritePalette p = blank();
    p.setOpacity(5, 200);
    p.setColour(5, QColor(255, 128, 0));
    EXPECT_EQ(entryBytes(p, 5), bytes({235, 200, 16, 126})); // lim(R), opacity kept, lim(B), lim(G)
    EXPECT_EQ(p.colour(5), QColor(255, 128, 0));
    EXPECT_EQ(p.opacity(5), 200);

    p.setOpacity(5, 300);
    EXPECT_EQ(p.opacity(5), 255);
    p.setOpacity(5, -4);
    EXPECT_EQ(p.opacity(5), 0);

    const QByteArray before = p.bytes();
    p.setColour(16, Qt::white);
    p.setOpacity(-1, 9);
    EXPECT_EQ(p.bytes(), before);
    EXPECT_EQ(p.colour(16), QColor(Qt::black));
}

TEST(SpritePalette, ShowsEntriesOneToFifteenByLumaThenChroma)
{
    SpritePalette p = blank();
    for (int e = 0; e <= 15; ++e)
        p.setOpacity(e, 255);
    p.setColour(1, Qt::white);
    p.setColour(2, QColor(0, 192, 64));    // luma 120, chroma 192
    p.setColour(3, QColor(255, 0, 0));     // luma 76.2
    p.setColour(9, QColor(120, 120, 120)); // luma 120, chroma 0: before entry 2
    p.setColour(0, Qt::white);             // the transparent entry is never shown
    // Entries left black (4-8, 10-15) keep their order at luma 0.
    const QList<int> expected{4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 3, 9, 2, 1};
    EXPECT_EQ(p.shownOrder(), expected);
}

TEST(SpritePalette, CopperButtonSwitchesOneEntryAndResendsThePaletteWhenLeavingOne)
{
    struct Case {
        std::optional<int> copper;
        int entry;
        CopperChange expected;
    };
    const Case cases[] = {
        {std::nullopt, 5, {5, true, false}},  // first entry on
        {5, 7, {7, true, true}},              // another entry was cycling
        {7, 7, {std::nullopt, false, true}},  // off again
    };
    for (const Case &c : cases) {
        const CopperChange change = toggleCopper(c.copper, c.entry);
        EXPECT_EQ(change.copper, c.expected.copper) << c.entry;
        EXPECT_EQ(change.on, c.expected.on) << c.entry;
        EXPECT_EQ(change.resendPalette, c.expected.resendPalette) << c.entry;
    }
}
