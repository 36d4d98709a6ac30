// The value label, the overlay text field and the ON/OFF toggle on their addresses.

#include "bound_fixture.h"

#include "binding/osc_text_field.h"
#include "binding/osc_value_label.h"
#include "binding/toggle.h"

#include <QTest>

using SimpleBoundControls = BoundFixture;

// Trailing zeros are dropped from doubles: 60.0 is shown as "60" and 0.0 as "0". Ints, bools and
// strings are shown as their text, and an empty value shows the placeholder passed in.
TEST(OscValueLabelFormat, DoublesLoseTrailingZerosOtherValuesShowAsText)
{
    const struct {
        OscValue value;
        QString shown;
    } cases[] = {
        {60.0, "60"}, {59.94, "59.94"}, {0.0, "0"}, {2.5, "2.5"},
        {"1080p", "1080p"}, {7, "7"}, {true, "true"}, {OscValue(), "--"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(OscValueLabel::formatValue(c.value, "--"), c.shown) << c.value.text().toStdString();
    }
}

// An empty report leaves the last value on screen and is logged as an error, which is the second
// entry.
TEST_F(SimpleBoundControls, ValueLabelShowsReportsAndRefusesEmptyOnes)
{
    auto *label = place(new OscValueLabel("Frame rate", "--"), {"output", "fps"});
    EXPECT_EQ(label->text(), "--");
    registry.dispatch("/output/fps", {60.0});
    EXPECT_EQ(label->text(), "60");
    registry.dispatch("/output/fps", {});
    EXPECT_EQ(label->text(), "60");
    ASSERT_TRUE(waitUntil([&] { return entriesFor("/output/fps").size() == 2; }));
    EXPECT_EQ(entriesFor("/output/fps")[1].status, OscStatus::error);
}

// The toggle sends the int 1. A float report is refused and logged as the second entry's error,
// and any nonzero int, such as 5, turns it on.
TEST_F(SimpleBoundControls, ToggleSendsIntegersAndTakesOnlyIntegerReports)
{
    auto *toggle = place(new Toggle("Glitch"), {"send/1", "glitch", "enable"});
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center() + QPoint(0, toggle->height() / 4));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(registry.param("/send/1/glitch/enable")->value, OscArgs{1});

    registry.dispatch("/send/1/glitch/enable", {0});
    EXPECT_FALSE(toggle->isOn());
    registry.dispatch("/send/1/glitch/enable", {1.0});
    EXPECT_FALSE(toggle->isOn()) << "a float report is refused";
    registry.dispatch("/send/1/glitch/enable", {5});
    EXPECT_TRUE(toggle->isOn());
    ASSERT_TRUE(waitUntil([&] { return entriesFor("/send/1/glitch/enable").size() >= 3; }));
    EXPECT_EQ(entriesFor("/send/1/glitch/enable")[1].status, OscStatus::error);
}

// Shortly after typing, an echo of an older keystroke is ignored. With the guard set to 0, a
// string report replaces the text, while an int report is still refused.
TEST_F(SimpleBoundControls, TextFieldKeepsRecentTypingAgainstOlderEchoes)
{
    auto *field = place(new OscTextField, {"send/1", "text", "0", "content"});
    field->setFocus();
    QTest::keyClicks(field, "Hello");
    EXPECT_EQ(registry.param("/send/1/text/0/content")->value, OscArgs{"Hello"});

    registry.dispatch("/send/1/text/0/content", {"Hel"}); // the device echoing an older keystroke
    EXPECT_EQ(field->toPlainText(), "Hello");

    field->setTypingGuardMs(0); // as if the last keystroke were long ago
    registry.dispatch("/send/1/text/0/content", {"From device"});
    EXPECT_EQ(field->toPlainText(), "From device");
    registry.dispatch("/send/1/text/0/content", {3});
    EXPECT_EQ(field->toPlainText(), "From device");
}
