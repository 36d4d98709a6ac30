// The Diagnostics card against the simulated device: it shows the device's coloured report, asks
// for a new one every interval only while its page is shown and a device is connected, asks at once
// when a device connects, and copies the report without its escape sequences.

#include "app/setup/setup_card_fixture.h"

#include "controls/widgets/app_button.h"
#include "diagnostics/ansi_text.h"
#include "diagnostics/diagnostics_protocol.h"
#include "setup/ansi_report_view.h"
#include "setup/device_diagnostics_section.h"
#include "setup/front_panel_section.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

using namespace std::chrono_literals;
using diagnostics_protocol::kShellInfo;

namespace {

DiagnosticsTiming timingWith(std::chrono::milliseconds interval)
{
    DiagnosticsTiming timing;
    timing.refreshInterval = interval;
    timing.copiedNotice = 300ms;
    return timing;
}

// The style the view gave the character at position.
QTextCharFormat formatAt(AnsiReportView *view, int position)
{
    QTextCursor cursor(view->document());
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

} // namespace

class DiagnosticsCardTest : public SetupCardTest {
protected:
    DeviceDiagnosticsSection *showSection(DiagnosticsTiming timing)
    {
        return place(new DeviceDiagnosticsSection(context, timing), {});
    }
    int requests() const { return queries.value(kShellInfo); }
};

TEST_F(DiagnosticsCardTest, ShowsTheDevicesReportInItsColours)
{
    installServices();
    connectLink();
    DeviceDiagnosticsSection *section = showSection(timingWith(1h));
    EXPECT_TRUE(section->waitingLabel()->isVisible());
    EXPECT_EQ(section->waitingLabel()->text(), QString::fromUtf8("Waiting for device…"));
    EXPECT_FALSE(section->copyButton()->isActive()) << "nothing to copy yet";
    EXPECT_EQ(section->height(), DeviceDiagnosticsSection::kMinHeightPx);

    section->setActive(true);
    ASSERT_TRUE(waitUntil([&] { return !section->report().isEmpty(); }));
    AnsiReportView *view = section->reportView();
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(section->waitingLabel()->isVisible());
    EXPECT_TRUE(section->copyButton()->isActive());
    const QString shown = view->toPlainText();
    EXPECT_TRUE(shown.startsWith("DELVO system report\n")) << "colour codes and carriage returns are not shown";
    EXPECT_TRUE(shown.contains("retrying")) << "the chunk sent first is the last one";

    const QTextCharFormat title = formatAt(view, 0);
    EXPECT_EQ(title.foreground().color().rgba(), 0xFF56B6C2u) << "cyan";
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    const QTextCharFormat plain = formatAt(view, int(shown.indexOf("system")));
    EXPECT_EQ(plain.foreground().color().rgba(), 0xFFCBCDD3u) << "the base colour";
    EXPECT_NE(plain.fontWeight(), QFont::Bold);
    const QTextCharFormat rule = formatAt(view, int(shown.indexOf("----")));
    EXPECT_NEAR(rule.foreground().color().alphaF(), 0.6, 0.01) << "dim at 60 %";
    const QTextCharFormat error = formatAt(view, int(shown.indexOf("ERR")));
    EXPECT_EQ(error.foreground().color().rgb(), QColor(0xFF7B86).rgb()) << "bright red";

    // Longer than the well may grow: it stops at the maximum and scrolls.
    EXPECT_EQ(section->height(), DeviceDiagnosticsSection::kMaxHeightPx);
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(view->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST_F(DiagnosticsCardTest, AsksEveryIntervalOnlyWhileActive)
{
    installServices();
    connectLink();
    DeviceDiagnosticsSection *section = showSection(timingWith(60ms));
    spin(400ms); // the first frame and several intervals while not active
    ASSERT_TRUE(flushed());
    EXPECT_EQ(requests(), 0);

    section->setActive(true);
    ASSERT_TRUE(waitUntil([&] { return requests() >= 1; })) << "asked at once when marked active";
    ASSERT_TRUE(waitUntil([&] { return requests() >= 4; })) << "and again every interval";

    section->setActive(false);
    ASSERT_TRUE(flushed());
    const int whileActive = requests();
    spin(400ms);
    ASSERT_TRUE(flushed());
    EXPECT_EQ(requests(), whileActive);
}

TEST_F(DiagnosticsCardTest, AsksAtOnceWhenADeviceConnectsAndForgetsThePartialReport)
{
    // No diagnostics service: the test sends the chunks. A device that restarted numbers its
    // reports from the start again, so a partial report of the one before must not hold them back.
    connectLink();
    DeviceDiagnosticsSection *section = showSection(timingWith(1h));
    section->setActive(true);
    ASSERT_TRUE(waitUntil([&] { return requests() >= 1; }));
    ASSERT_TRUE(flushed());
    const int before = requests();

    registry.dispatch(kShellInfo, {20, 0, 2, QByteArray("partial")});
    reconnect();
    ASSERT_TRUE(waitUntil([&] { return requests() == before + 1; })) << "asked at once, not after an interval";
    registry.dispatch(kShellInfo, {10, 0, 1, QByteArray("after restart")});
    EXPECT_EQ(section->report(), "after restart");
}

TEST_F(DiagnosticsCardTest, CopyPutsThePlainReportOnTheClipboardAndSaysSo)
{
    connectLink();
    DeviceDiagnosticsSection *section = showSection(timingWith(1h));
    const QByteArray report = "\x1B[1;31mERR\x1B[0m\x1B[2K disk\r\n\x1B[1Aok\r\n";
    registry.dispatch(kShellInfo, {1, 1, 2, report.mid(10)});
    registry.dispatch(kShellInfo, {1, 0, 2, report.left(10)});
    ASSERT_TRUE(section->copyButton()->isActive());

    QTest::mouseClick(section->copyButton(), Qt::LeftButton);
    EXPECT_EQ(clipboard().text(), "ERR disk\nok\n");
    EXPECT_EQ(notice(), "Diagnostics copied to clipboard");
    EXPECT_TRUE(waitUntil([&] { return notice().isEmpty(); })) << "the notice goes by itself";
}

TEST_F(DiagnosticsCardTest, ListenersGoWithTheCards)
{
    connectLink();
    auto *diagnostics = showSection(timingWith(30ms));
    auto *frontPanel = place(new FrontPanelSection(context), {});
    diagnostics->setActive(true);
    const QString led = diagnostics_protocol::kLedBrightness;
    const QString locked = diagnostics_protocol::kButtonsLocked;
    ASSERT_TRUE(waitUntil([&] { return registry.param(led) && registry.param(led)->hasListeners(); }));
    EXPECT_EQ(registry.param(kShellInfo)->listenerCount(), 1);
    EXPECT_EQ(registry.param(locked)->listenerCount(), 1);

    delete diagnostics;
    delete frontPanel;
    EXPECT_FALSE(registry.param(kShellInfo)->hasListeners());
    EXPECT_FALSE(registry.param(locked)->hasListeners());
    EXPECT_FALSE(registry.param(led)->hasListeners());
    // Reports and link changes after they went reach nobody (ASan would see a listener left behind).
    registry.dispatch(kShellInfo, {1, 0, 1, "x"});
    registry.dispatch(locked, {true});
    reconnect();
    spin(100ms);
}
