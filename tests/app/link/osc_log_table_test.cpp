// The OSC Log page driven with real pointer events offscreen: hidden pages only store, shown pages
// follow new traffic, groups open and close, filters regroup, cells copy, and a screenshot of a
// filled table for a person to look at (build-*/tests/screenshots/osc_log_*.png).

#include "link/osc_log_table.h"

#include "controls/widgets/app_button.h"
#include "link/osc_log_columns.h"
#include "link/osc_log_filter_menu.h"
#include "link/osc_log_header.h"
#include "link/osc_log_list_view.h"
#include "link/osc_log_unseen_bar.h"
#include "platform/clipboard.h"
#include "fake_platform.h"
#include "registry/osc_registry.h"
#include "shell/app_alert.h"
#include "support/screenshots.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A fixed time, so every entry's timeText reads "12:34:56.789".
const QDateTime kNoon(QDate(2024, 5, 17), QTime(12, 34, 56, 789));

// A window holding the log page, as the main window does, with a fixed clock and a quick scroll.
struct LogPage {
    // Declared before the table so it exists when the table is given it.
    FakeClipboard clipboard;
    QWidget window;
    // Parented to window, which deletes it.
    OscLogTable *table = new OscLogTable(clipboard, &window);
    // Bytes handed to the download callback, one element per tap.
    std::vector<QByteArray> downloads;

    // A hidden page is both invisible and marked as not shown, so it only stores entries.
    explicit LogPage(bool visible = true)
    {
        window.resize(1200, 800);
        QPalette dark = window.palette();
        dark.setColor(QPalette::Window, QColor(0xFF1E1E22));
        window.setPalette(dark);
        window.setAutoFillBackground(true);
        table->setGeometry(window.rect());
        table->setClock([] { return kNoon; });
        // A 20 ms scroll lets each scroll to the bottom finish quickly inside settle.
        table->list()->setScrollDurationMs(20);
        table->setDownloadCallback([this](const QByteArray &bytes) { downloads.push_back(bytes); });
        table->setVisible(visible);
        table->setPageVisible(visible);
        window.show();
    }

    OscLogListView *list() const { return table->list(); }
    QScrollBar *bar() const { return list()->verticalScrollBar(); }
    OscLogModel &model() const { return table->model(); }

    // By default a received ok message with argument 0.5 and no raw bytes.
    void log(const QString &address, Direction direction = Direction::received, OscStatus status = OscStatus::ok,
             OscArgs args = {0.5}, QByteArray raw = {})
    {
        table->logOscMessage(address, args, raw, direction, status);
    }
    // Lets the frame's entries be applied and any scroll to the bottom finish.
    void settle(int entries)
    {
        // Entries are applied after the frame, so both the count and any running scroll are
        // awaited.
        ASSERT_TRUE(waitUntil([&] { return model().entryCount() == entries && !list()->isScrollingToBottom(); }));
    }
    // A maximum of zero means all rows fit with nothing to scroll, which does not count as being
    // at the bottom.
    bool atBottom() const { return bar()->maximum() > 0 && bar()->value() == bar()->maximum(); }
    void wheelUp(int notches)
    {
        QWidget *viewport = list()->viewport();
        const QPointF pos = viewport->rect().center();
        // 120 units of angle delta make one wheel notch; a positive y scrolls up.
        QWheelEvent wheel(pos, viewport->mapToGlobal(pos), {}, QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    // Clicks the centre of a cell, copying its text for most columns.
    void tap(int row, int column) { QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->cellRect(row, column).center()); }
    // Clicks the row's open/close strip.
    void tapToggle(int row) { QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->toggleRect(row).center()); }
};

} // namespace

TEST(OscLogTable, IsTheProcessLogWhileItLives)
{
    // The table becomes the current sink while it lives, and the earlier one returns after it is
    // destroyed.
    OscLogSink *before = OscLogSink::current();
    {
        LogPage page;
        EXPECT_EQ(OscLogSink::current(), page.table);
        // A producer's message reaches it: the registry logs what no one listens to, after the frame.
        OscRegistry registry;
        // Nothing is bound to this address, so the registry hands the message to the current log
        // sink.
        registry.dispatch(QStringLiteral("/nobody/listens"), {1, QStringLiteral("x")});
        page.settle(1);
        const OscLogEntry &e = page.model().entry(0);
        EXPECT_EQ(e.address, "/nobody/listens");
        EXPECT_EQ(e.argsText, "1, x");
        EXPECT_EQ(e.rawBytes, QByteArray(1, '\0'));
        EXPECT_EQ(e.direction, Direction::received);
        EXPECT_EQ(e.timeText(), "12:34:56.789");
    }
    EXPECT_EQ(OscLogSink::current(), before);
}

TEST(OscLogTable, HiddenPageStoresTheNewest5000AndOpensAtTheBottom)
{
    LogPage page(false);
    // 6000 messages into a 5000-entry store keep /m/1000 to /m/5999.
    for (int i = 0; i < 6000; ++i)
        page.log(QStringLiteral("/m/%1").arg(i));
    EXPECT_EQ(page.model().entryCount(), OscLogModel::kCapacity);
    // A hidden page applies no batches and lays out no rows.
    EXPECT_EQ(page.table->appliedBatches(), 0) << "nothing drawn while hidden";
    EXPECT_EQ(page.bar()->maximum(), 0) << "rows not laid out while hidden";

    page.table->show();
    page.table->setPageVisible(true);
    ASSERT_TRUE(waitUntil([&] { return page.atBottom(); }));
    // Every one of the 5000 rows is laid out once shown: height times rows less the viewport.
    EXPECT_EQ(page.bar()->maximum(), 5000 * page.list()->look().rowHeight - page.list()->viewport()->height());
    const int last = page.list()->lastVisibleRow();
    // The bottom row, index 4999, holds /m/5999.
    EXPECT_EQ(last, 4999);
    page.tap(last, OscLogColumns::address);
    EXPECT_EQ(page.clipboard.text(), "/m/5999");
    page.tap(0 + page.list()->firstVisibleRow(), OscLogColumns::address);
    // Row r holds /m/(1000 + r): if the first visible row is 4970, it shows /m/5970.
    EXPECT_EQ(page.clipboard.text(), QStringLiteral("/m/%1").arg(1000 + page.list()->firstVisibleRow()));
    EXPECT_TRUE(page.model().isFollowing());
    EXPECT_FALSE(page.table->unseenBar()->isVisible());
}

TEST(OscLogTable, EntriesOfAFrameAreAppliedTogetherAndFollowed)
{
    LogPage page;
    // All 500 are logged without returning to the event loop, so they belong to one frame.
    for (int i = 0; i < 500; ++i)
        page.log(QStringLiteral("/m/%1").arg(i));
    // Nothing is applied until the event loop runs.
    EXPECT_EQ(page.model().entryCount(), 0) << "applied after the frame";
    page.settle(500);
    // One batch applies the whole frame.
    EXPECT_EQ(page.table->appliedBatches(), 1);
    EXPECT_TRUE(page.atBottom());
    EXPECT_TRUE(page.model().isFollowing());
}

TEST(OscLogTable, ScrolledUpCountsNewMessagesUntilTheBarIsTapped)
{
    LogPage page;
    for (int i = 0; i < 100; ++i)
        page.log(QStringLiteral("/m/%1").arg(i));
    page.settle(100);
    ASSERT_TRUE(page.atBottom());

    // Moving up from the bottom stops following.
    page.wheelUp(5);
    EXPECT_FALSE(page.model().isFollowing());
    // Noted to show new entries do not move a view that was scrolled up.
    const int offset = page.bar()->value();
    for (int i = 0; i < 3; ++i)
        page.log(QStringLiteral("/late/%1").arg(i));
    page.settle(103);
    OscLogUnseenBar *bar = page.table->unseenBar();
    ASSERT_TRUE(bar->isVisible());
    // The bar counts the three arrivals below the view.
    EXPECT_EQ(bar->text(), "3 more messages below");
    EXPECT_EQ(page.bar()->value(), offset) << "a view scrolled up stays where it is";

    // Tapping the bar scrolls to the bottom, resumes following and resets the unseen count.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rect().center());
    ASSERT_TRUE(waitUntil([&] { return !bar->isVisible(); }));
    EXPECT_TRUE(page.atBottom());
    EXPECT_TRUE(page.model().isFollowing());
    EXPECT_EQ(page.model().unseen(), 0);
}

TEST(OscLogTable, AFullLogScrolledUpKeepsShowingTheSameRows)
{
    LogPage page;
    // A full store, so each new entry drops the oldest.
    for (int i = 0; i < OscLogModel::kCapacity; ++i)
        page.log(QStringLiteral("/m/%1").arg(i));
    page.settle(OscLogModel::kCapacity);
    page.wheelUp(30);
    // A row two below the top, well inside the view.
    const int row = page.list()->firstVisibleRow() + 2;
    page.tap(row, OscLogColumns::address);
    const QString shown = page.clipboard.text();

    for (int i = 0; i < 10; ++i)
        page.log(QStringLiteral("/new/%1").arg(i));
    // All ten arrived once the last row holds /new/9.
    ASSERT_TRUE(waitUntil([&] { return page.model().entry(4999).address == "/new/9"; }));
    page.tap(row, OscLogColumns::address);
    EXPECT_NE(page.clipboard.text(), shown) << "the same place holds a newer row";
    // Ten oldest entries left, so each row's index fell by ten while the view stayed: row 4900
    // became 4890.
    page.tap(row - 10, OscLogColumns::address);
    EXPECT_EQ(page.clipboard.text(), shown) << "the row moved up as the oldest went";
}

TEST(OscLogTable, RepeatedAddressesShowAsOneRowThatOpensAndCloses)
{
    LogPage page;
    // Ten consecutive messages to one address form one run, shown as one row.
    for (int i = 0; i < 10; ++i)
        page.log(QStringLiteral("/send/1/gain"), Direction::received, OscStatus::ok, {i});
    page.settle(10);
    ASSERT_EQ(page.model().rowCount(), 1);
    page.tap(0, OscLogColumns::args);
    EXPECT_EQ(page.clipboard.text(), "9") << "the collapsed row is the latest";

    // Opened, the run shows each entry, oldest first, so row 0 holds argument 0.
    page.tapToggle(0);
    ASSERT_EQ(page.model().rowCount(), 10);
    page.tap(0, OscLogColumns::args);
    EXPECT_EQ(page.clipboard.text(), "0");
    page.tapToggle(6); // any strip of an open group closes it
    EXPECT_EQ(page.model().rowCount(), 1);

    // A message to another address between them splits the run.
    page.log(QStringLiteral("/send/1/mode"));
    page.log(QStringLiteral("/send/1/gain"));
    page.settle(12);
    EXPECT_EQ(page.model().rowCount(), 3);
    const int copies = page.clipboard.copies();
    page.tapToggle(2); // a single entry has no toggle
    EXPECT_EQ(page.model().rowCount(), 3);
    // Nor does tapping there copy anything.
    EXPECT_EQ(page.clipboard.copies(), copies);
}

TEST(OscLogTable, DirectionMenuHidesSentEntriesAndRegroups)
{
    LogPage page;
    // The sent /ping sits between the two /gain entries, so they stay separate rows.
    page.log(QStringLiteral("/gain"));
    page.log(QStringLiteral("/ping"), Direction::sent);
    page.log(QStringLiteral("/gain"));
    page.settle(3);
    ASSERT_EQ(page.model().rowCount(), 3);

    OscLogHeader *header = page.table->header();
    // Clicking a column title opens its filter menu, which openMenu returns.
    auto openMenu = [&] {
        QTest::mouseClick(header, Qt::LeftButton, {}, header->titleRect(OscLogColumns::direction).center());
        return header->openMenu();
    };
    OscLogFilterMenu *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->optionCount(), 2);
    EXPECT_EQ(menu->optionLabel(0), "SENT");
    EXPECT_TRUE(menu->isOptionChecked(0));
    // Unticking SENT hides sent entries, and the two /gain entries become adjacent.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->optionRect(0).center());
    EXPECT_FALSE(page.model().showsDirection(Direction::sent));
    EXPECT_EQ(page.model().rowCount(), 1) << "the two /gain entries are one run now";

    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isOptionChecked(0));
    // The other option stays ticked, so received entries remain.
    EXPECT_TRUE(menu->isOptionChecked(1));
    // Ticking SENT again restores the three separate rows.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->optionRect(0).center());
    EXPECT_EQ(page.model().rowCount(), 3);
}

TEST(OscLogTable, TappingACellCopiesItsText)
{
    LogPage page;
    // One sent error entry with three arguments and two raw bytes, so every column has something
    // to copy.
    page.log(QStringLiteral("/send/2/text"), Direction::sent, OscStatus::error, {1, 0.5, QStringLiteral("abc")},
             QByteArray("\x01\x02", 2));
    page.settle(1);
    const struct {
        OscLogColumns::Column column;
        const char *copied;
    } cases[] = {
        {OscLogColumns::status, "ERROR"},       {OscLogColumns::direction, "SENT"},
        {OscLogColumns::time, "12:34:56.789"},  {OscLogColumns::address, "/send/2/text"},
        {OscLogColumns::args, "1, 0.5, abc"},
    };
    for (const auto &c : cases) {
        page.tap(0, c.column);
        EXPECT_EQ(page.clipboard.text(), c.copied);
        // Each copy shows the same alert.
        EXPECT_EQ(visibleAppAlertText(page.table), "Copied to clipboard");
    }
    const int copies = page.clipboard.copies();
    // The download column passes the raw bytes to the callback instead of copying.
    page.tap(0, OscLogColumns::download);
    EXPECT_EQ(page.clipboard.copies(), copies) << "the download icon copies nothing";
    ASSERT_EQ(page.downloads.size(), 1u);
    EXPECT_EQ(page.downloads[0], QByteArray("\x01\x02", 2));
}

TEST(OscLogTable, TooltipsShowFullTextsAndWhatTheFiltersDo)
{
    LogPage page;
    // Texts far wider than their cells, so only the tooltip shows them whole.
    const QString address = QStringLiteral("/send/1/") + QString(120, QLatin1Char('x'));
    const QString args = QString(300, QLatin1Char('z'));
    page.log(address, Direction::received, OscStatus::ok, {args});
    page.settle(1);
    OscLogHeader *header = page.table->header();
    // Short delays keep each wait for a tooltip brief.
    header->setToolTipDelayMs(20);
    page.list()->setToolTipDelayMs(20);
    const struct {
        QWidget *widget;
        QPoint at;
        QString text;
    } cases[] = {
        {page.list()->viewport(), page.list()->cellRect(0, OscLogColumns::address).center(), address},
        {page.list()->viewport(), page.list()->cellRect(0, OscLogColumns::args).center(), args},
        {header, header->titleRect(OscLogColumns::status).center(), QStringLiteral("Filter by status")},
        {header, header->titleRect(OscLogColumns::direction).center(), QStringLiteral("Filter by direction")},
    };
    for (const auto &c : cases) {
        QTest::mouseMove(c.widget, c.at);
        EXPECT_TRUE(waitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == c.text; }))
            << c.text.left(40).toStdString();
        // Moving to the clear button and hiding the tooltip makes the next case's tooltip a new
        // one.
        QTest::mouseMove(page.table->clearAllButton(), {2, 2});
        QToolTip::hideText();
    }
}

TEST(OscLogTable, ClearAllEmptiesTheTable)
{
    LogPage page;
    // Addresses repeat every 30, so no two neighbours match and all 60 stay separate rows.
    for (int i = 0; i < 60; ++i)
        page.log(QStringLiteral("/m/%1").arg(i % 30));
    page.settle(60);
    // Scrolling up makes the next message count as unseen, so the bar shows.
    page.wheelUp(3);
    page.log(QStringLiteral("/late"));
    page.settle(61);
    ASSERT_TRUE(page.table->unseenBar()->isVisible());

    AppButton *clear = page.table->clearAllButton();
    EXPECT_EQ(clear->label(), "Clear All");
    QTest::mouseClick(clear, Qt::LeftButton, {}, clear->rect().center());
    EXPECT_EQ(page.model().entryCount(), 0);
    EXPECT_EQ(page.model().rowCount(), 0);
    // With no rows nothing is left to scroll.
    EXPECT_EQ(page.bar()->maximum(), 0);
    EXPECT_FALSE(page.table->unseenBar()->isVisible());
    page.log(QStringLiteral("/after"));
    page.settle(1);
    // A later message does not bring the bar back.
    EXPECT_FALSE(page.table->unseenBar()->isVisible());
}

TEST(OscLogTable, ScreenshotOfAFilledTable)
{
    LogPage page;
    const struct {
        const char *address;
        Direction direction;
        OscStatus status;
        OscArgs args;
    } traffic[] = {
        {"/sync", Direction::sent, OscStatus::ok, {}},
        {"/ack", Direction::received, OscStatus::ok, {}},
        {"/send/1/gain", Direction::sent, OscStatus::ok, {1.25}},
        {"/send/1/color/grade", Direction::received, OscStatus::ok, {0.1, 0.2, 0.3, 1.0, 0.95, 0.9}},
        {"/send/2/text/font", Direction::received, OscStatus::error, {QStringLiteral("DIN Bold")}},
        {"/analog/format", Direction::received, OscStatus::fail, {3}},
        {"/mixer/crossfade", Direction::sent, OscStatus::ok, {0.5}},
    };
    for (int round = 0; round < 4; ++round) {
        for (const auto &t : traffic)
            page.log(QString::fromLatin1(t.address), t.direction, t.status, t.args,
                     t.status == OscStatus::ok ? QByteArray() : QByteArray(1, '\0'));
    }
    for (int i = 0; i < 6; ++i)
        page.log(QStringLiteral("/send/3/warp/point/1/x"), Direction::received, OscStatus::ok, {0.1 * i});
    for (int i = 0; i < 4; ++i)
        page.log(QStringLiteral("/return/gain"), Direction::received, OscStatus::ok, {i});
    page.log(QStringLiteral("/send/1/") + QString(80, QLatin1Char('y')), Direction::received, OscStatus::ok,
             {QString(200, QLatin1Char('z'))});
    // 4 rounds of 7 plus 6 warp points, 4 gains and 1 long entry: 39 entries.
    const int entries = 4 * 7 + 6 + 4 + 1;
    page.settle(entries);
    // The second-last row is the /return/gain run, just above the long entry.
    page.tapToggle(page.model().rowCount() - 2); // open the /return/gain run
    // Back to the bottom after the opened run added rows.
    page.bar()->setValue(page.bar()->maximum());
    spin(300ms); // textures made, surfaces measured after the frame: for the screenshots only
    // Hovering a row shows its hover look in the screenshot.
    QTest::mouseMove(page.list()->viewport(), page.list()->cellRect(page.list()->lastVisibleRow() - 3, OscLogColumns::address).center());

    for (qreal ratio : {1.0, 2.0}) {
        QImage image(page.window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        page.window.render(&image);
        EXPECT_TRUE(image.save(screenshotPath(QStringLiteral("osc_log_dpr%1.png").arg(int(ratio)))));
    }

    // The status menu with ERROR unticked; a pop-up is its own window, so it is rendered alone.
    page.model().setStatusShown(OscStatus::error, false);
    OscLogHeader *header = page.table->header();
    QTest::mouseClick(header, Qt::LeftButton, {}, header->titleRect(OscLogColumns::status).center());
    OscLogFilterMenu *menu = header->openMenu();
    ASSERT_NE(menu, nullptr);
    // The menu alone at ratio 2, on the page colour.
    QImage image(menu->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(QColor(0xFF1E1E22));
    menu->render(&image);
    EXPECT_TRUE(image.save(screenshotPath(QStringLiteral("osc_log_status_menu_dpr2.png"))));
    // Closed so the pop-up does not outlive the page.
    menu->close();
}
