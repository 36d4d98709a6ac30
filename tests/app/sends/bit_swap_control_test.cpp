// The "Bit Swap" switches on their address: a tap sends the whole mask, a report sets the low three
// bits, and anything but an integer is refused.

#include "app/binding/bound_fixture.h"
#include "sends/bit_swap_control.h"

#include <QTest>

using BitSwapControlTest = BoundFixture;

namespace {

} // namespace

TEST_F(BitSwapControlTest, TapSendsTheMaskReportsSetTheLowThreeBitsOnly)
{
    connectLink();
    auto *control = place(new BitSwapControl, {"send/2", "glitch/bit_swap"});
    host.resize(300, 120);
    QCoreApplication::processEvents();
    ASSERT_EQ(control->binding().oscAddress(), "/send/2/glitch/bit_swap");
    const auto received = [&] {
        std::vector<CollectingLog::Entry> out;
        for (const auto &e : entriesFor("/send/2/glitch/bit_swap")) {
            if (e.direction == Direction::received)
                out.push_back(e);
        }
        return out;
    };
    // Taps as a hand makes them: each after the device has echoed the one before.
    const auto tap = [&](int bit) {
        const std::size_t echoes = received().size();
        QTest::mouseClick(control, Qt::LeftButton, {}, control->buttonRect(bit).center().toPoint());
        ASSERT_TRUE(waitUntil([&] { return received().size() > echoes; }));
    };

    tap(1); // Cb
    EXPECT_EQ(control->mask(), 0b010);
    tap(2); // Cr
    EXPECT_EQ(control->mask(), 0b110);
    EXPECT_EQ(registry.param("/send/2/glitch/bit_swap")->value, OscArgs{6});
    ASSERT_TRUE(waitUntil([&] { return device.value("/send/2/glitch/bit_swap") == OscArgs{6}; }));
    tap(1);
    EXPECT_EQ(control->mask(), 0b100);
    ASSERT_TRUE(waitUntil([&] { return device.value("/send/2/glitch/bit_swap") == OscArgs{4}; }))
        << "the whole mask goes out, as an integer";

    const struct {
        OscValue report;
        int mask;
    } reports[] = {
        {13, 0b101}, // 0b1101: the bits above the third are not the control's
        {-1, 0b111},
        {2.0, 0b111}, // not an integer
        {true, 0b111},
        {"3", 0b111},
        {0, 0},
    };
    for (const auto &r : reports) {
        registry.dispatch("/send/2/glitch/bit_swap", {r.report});
        EXPECT_EQ(control->mask(), r.mask) << r.report.toString().toStdString();
    }
    // Every report is logged with what the control made of it: only integers are taken.
    ASSERT_TRUE(waitUntil([&] { return received().size() >= 3 + std::size(reports); }));
    int refused = 0;
    for (const auto &e : received()) {
        const bool integer = !e.args.isEmpty() && e.args.first().isInt();
        EXPECT_EQ(e.status, integer ? OscStatus::ok : OscStatus::error) << oscArgsListText(e.args).toStdString();
        refused += !integer;
    }
    EXPECT_EQ(refused, 3);
}
