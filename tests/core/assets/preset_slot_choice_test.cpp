// Where an uploaded preset goes: a same-named preset is replaced, else the first free slot is
// taken; files over 16 KiB only look at the large slots.

#include "assets/flash_map.h"
#include "assets/preset_file.h"
#include "assets/preset_slot_choice.h"

#include <gtest/gtest.h>

#include <QMap>

#include <random>

namespace {

// Builds a 40-byte preset header: the 4-byte magic, four 0x11 bytes, then the name in a 32-byte
// field. The name is zero-padded when short and cut to 32 bytes when long (leftJustified with
// truncate set). An erased slot in choose() is the same 40 bytes, all 0xFF.
QByteArray head(const QByteArray &name)
{
    return QByteArray("PRST") + QByteArray(4, '\x11') + name.leftJustified(32, '\0', true);
}

// Runs the choice over a flash whose slots hold the given names (others erased); also returns the
// slots that were read.
std::optional<int> choose(const QByteArray &name, qint64 bytes, const QMap<int, QByteArray> &used, QList<int> *read = nullptr)
{
    // The choice is fixed by the name and the file size. candidates() gives the slot order to
    // read, and the size decides whether the small slots are in it.
    PresetSlotChoice choice(QString::fromLatin1(name), bytes);
    for (int slot : choice.candidates()) {
        if (read)
            read->append(slot);
        // A slot absent from the map reads as erased. A true result from consider() ends the
        // reads, but a free slot alone does not. In the "same name replaces" case, slot 0 is free
        // and slot 5 is still read and chosen.
        if (choice.consider(slot, used.contains(slot) ? head(used[slot]) : QByteArray(40, char(0xFF))))
            break;
    }
    // This stays empty when no candidate was taken, as in the "nothing free" case.
    return choice.chosen();
}

// Fills slots from..to inclusive with names of the form "other<slot>", so no filled slot ever
// matches "Mine".
QMap<int, QByteArray> allUsed(int from, int to)
{
    QMap<int, QByteArray> used;
    for (int slot = from; slot <= to; ++slot)
        used[slot] = "other" + QByteArray::number(slot);
    return used;
}

} // namespace

TEST(PresetSlotChoice, SameNameFirstThenFirstFreeFittingSlot)
{
    // The cases show the slot split. Slots 0–23 are small and 24–35 large, 36 in all: with 0–23
    // used, a 500-byte file lands in 24. With 24 and 25 used, a 20000-byte file lands in 26. A
    // size of exactly 16384 still fits a small slot, and a large file never even sees a same-named
    // small slot.
    const struct {
        const char *what;
        qint64 bytes;
        QMap<int, QByteArray> used;
        std::optional<int> slot;
    } cases[] = {
        {"empty flash", 500, {}, 0},
        {"same name replaces even with slot 0 free", 500, {{5, "Mine"}}, 5},
        {"large file skips small slots", 20000, {{24, "a"}, {25, "b"}}, 26},
        {"16 KiB exactly fits a small slot", 16384, {}, 0},
        {"small file lands in a large slot when the small ones are used", 500, allUsed(0, 23), 24},
        {"large file ignores a same-named small slot", 20000, {{3, "Mine"}}, 24},
        {"nothing free", 500, allUsed(0, 35), std::nullopt},
        {"same name found when all others are used", 500, [] { auto u = allUsed(0, 35); u[30] = "Mine"; return u; }(), 30},
    };
    for (const auto &c : cases)
        EXPECT_EQ(choose("Mine", c.bytes, c.used), c.slot) << c.what;
    // Pins the flash address of slot 26, the slot the large-file case picks.
    EXPECT_EQ(flash_map::presetSlotStart(26), 0xD60000);
}

TEST(PresetSlotChoice, StopsReadingAtTheSameNamedSlot)
{
    QList<int> read;
    EXPECT_EQ(choose("Mine", 500, {{2, "Mine"}}, &read), 2);
    // Slots 3 and later are never read once slot 2 holds the same name.
    EXPECT_EQ(read, (QList<int>{0, 1, 2}));
}

TEST(PresetFile, NameEndsAtTheFirstZeroOrTheFieldsEnd)
{
    EXPECT_EQ(preset_file::name(head("Warm")), "Warm");
    // head() cuts the 40 'n's to 32, so the name fills the whole field with no zero after it and
    // must stop at the field's end.
    EXPECT_EQ(preset_file::name(head(QByteArray(40, 'n'))), QString(32, u'n'));
    // Eleven bytes leave only 3 of the 32 name bytes; the name is whatever is present.
    EXPECT_EQ(preset_file::name(QByteArray("PRST\0\0\0\0abc", 11)), "abc") << "short input";
    EXPECT_EQ(preset_file::name("PRS"), "");
    EXPECT_FALSE(preset_file::isPreset("PRS"));

    // The fixed seed makes the 2000 inputs the same on every run. Each input is 0–59 random bytes,
    // the result is discarded, and the only check is that name() returns at all.
    std::mt19937 random(3);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes(qsizetype(random() % 60), '\0');
        for (char &b : bytes)
            b = char(random());
        (void)preset_file::name(bytes);
    }
}
