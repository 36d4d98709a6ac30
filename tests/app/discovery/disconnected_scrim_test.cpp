// The cover over the pages while disconnected: which view it shows for each state of discovery,
// that a picker row connects to the chosen device, that the pages under it get no input while the
// rail beside it does, and the ways into and out of demo mode.

#include "connection_screen_fixture.h"

#include "discovery/demo_banner.h"
#include "discovery/demo_mode_button.h"
#include "discovery/device_picker.h"
#include "discovery/device_picker_row.h"
#include "discovery/disconnected_scrim.h"
#include "discovery/onboarding_guide.h"
#include "discovery/searching_view.h"
#include "discovery/small_spinner.h"

#include "controls/widgets/dv_spinner.h"

#include <QLineEdit>
#include <QScrollBar>

using namespace std::chrono_literals;

namespace {

// A window with a rail on the left and one page under the cover on the right.
class CoverWindow : public ConnectionScreenFixture {
protected:
    // Width of the rail; the page and the cover start at this x.
    static constexpr int kRail = 190;

    // Builds the rail field, the page and the page field, then the cover with the page's own
    // geometry, so it hides the page but never the rail; discovery must already exist because the
    // cover takes it.
    void showCover(QSize size = {1010, 760})
    {
        window.resize(size);
        // The page gets a fill of its own, so the screenshots show what the cover lies over.
        window.setStyleSheet("QWidget#page { background: #3A3A40; }");
        railField = new QLineEdit(&window);
        railField->setGeometry(10, 10, kRail - 20, 28);
        page = new QWidget(&window);
        page->setObjectName("page");
        page->setGeometry(kRail, 0, size.width() - kRail, size.height());
        pageField = new QLineEdit(page);
        pageField->setGeometry(40, 40, 200, 28);
        scrim = new DisconnectedScrim(*discovery, &window);
        scrim->setGeometry(page->geometry());
        window.show();
        window.activateWindow();
        // An active window is needed for the focus and keystroke checks that follow.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void saveScreenshots(const QString &name)
    {
        spin(150ms); // rectangles measured, shadows made: for the screenshots only
        // Saved at device pixel ratios 1 and 2, as <name>_dpr1.png and <name>_dpr2.png.
        for (qreal ratio : {1.0, 2.0})
            EXPECT_TRUE(renderAt(window, ratio).save(screenshotPath(QStringLiteral("%1_dpr%2.png").arg(name).arg(int(ratio)))));
    }

    QWidget window;
    QLineEdit *railField = nullptr;
    QWidget *page = nullptr;
    QLineEdit *pageField = nullptr;
    DisconnectedScrim *scrim = nullptr;
};

// Clicks the centre of the widget, as a finger would tap it.
void tap(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

TEST_F(CoverWindow, SearchingUntilTheTimeoutThenTheGuideUntilARescan)
{
    DiscoveryTiming timing = quietDiscoveryTiming();
    // 600 ms leaves time to capture the searching view before the guide takes over.
    timing.searchTimeout = 600ms;
    startDiscovery(timing);
    showCover();
    discovery->rescan(); // the time limit counts from here, not from before the window came up
    EXPECT_EQ(scrim->view(), DisconnectedScrim::View::searching);
    // QPointer turns null once the view is deleted, which the later wait relies on.
    QPointer<SearchingView> searching = qobject_cast<SearchingView *>(scrim->currentView());
    ASSERT_TRUE(searching);
    // A fixed spinner phase makes each screenshot the same from run to run.
    searching->spinner()->setPhase(0.55);
    saveScreenshots("cover_searching");

    ASSERT_TRUE(waitUntil([&] { return scrim->view() == DisconnectedScrim::View::guide; }));
    auto *guide = qobject_cast<OnboardingGuide *>(scrim->currentView());
    ASSERT_TRUE(guide);
    ASSERT_TRUE(waitUntil([&] { return !searching; })) << "the old view goes";
    guide->spinner()->setPhase(0.3);
    saveScreenshots("cover_guide");

    tap(guide->rescanButton());
    EXPECT_EQ(scrim->view(), DisconnectedScrim::View::searching) << "Rescan searches again";
}

TEST_F(CoverWindow, TheGuideScrollsInAShortWindowAndKeepsItsPlaceAcrossNotifications)
{
    DiscoveryTiming timing = quietDiscoveryTiming();
    // 20 ms reaches the guide almost at once.
    timing.searchTimeout = 20ms;
    startDiscovery(timing);
    showCover({700, 420});
    ASSERT_TRUE(waitUntil([&] { return scrim->view() == DisconnectedScrim::View::guide; }));
    auto *guide = qobject_cast<OnboardingGuide *>(scrim->currentView());
    ASSERT_TRUE(guide);
    QScrollBar *bar = guide->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; })) << "taller than the window";
    // Scrolled to the bottom, so a rebuilt view would show as the bar jumping back.
    bar->setValue(bar->maximum());
    // A retry's connecting/not-connecting notifications must not rebuild the same view.
    browser.setServices({});
    EXPECT_EQ(scrim->currentView(), guide);
    EXPECT_EQ(bar->value(), bar->maximum());
    saveScreenshots("cover_guide_short");
}

TEST_F(CoverWindow, PickerRowConnectsToTheChosenDevice)
{
    startDiscovery();
    // The first service points at a port nobody answers, so only the second row can connect.
    const quint16 other = silentPort();
    browser.setServices({announced("DELVO Left", "127.0.0.1", other), announced("DELVO Right", "127.0.0.1", device.port())});
    showCover();
    ASSERT_TRUE(discovery->needsPicker());
    ASSERT_EQ(scrim->view(), DisconnectedScrim::View::picker);
    auto *picker = scrim->findChild<DevicePicker *>();
    ASSERT_TRUE(picker);
    ASSERT_EQ(picker->rows().size(), 2);
    // Row 0 shows the first announced service's address.
    EXPECT_EQ(picker->rows()[0]->text(), "127.0.0.1:" + QString::number(other)) << "in discovery's order";
    // The width is measured without the shadow margin on both sides.
    EXPECT_LE(picker->geometry().width() - 2 * picker->shadowRoom(), DevicePicker::kMaxWidth);
    saveScreenshots("cover_picker");

    tap(picker->rows()[1]);
    ASSERT_TRUE(waitUntil([&] { return network.isConnected(); }));
    // The tapped second row connected to the simulated device's port, not the silent one.
    EXPECT_EQ(network.devicePort(), device.port());
    EXPECT_NE(scrim->view(), DisconnectedScrim::View::picker);
}

TEST_F(CoverWindow, PagesUnderTheCoverGetNoInputButTheRailDoes)
{
    startDiscovery();
    // Builds the same layout by hand, so the cover can arrive after the page field holds the
    // keyboard.
    scrim = nullptr;
    window.resize(1010, 760);
    railField = new QLineEdit(&window);
    railField->setGeometry(10, 10, 170, 28);
    page = new QWidget(&window);
    page->setGeometry(190, 0, 820, 760);
    pageField = new QLineEdit(page);
    pageField->setGeometry(40, 40, 200, 28);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    pageField->setFocus();
    ASSERT_TRUE(pageField->hasFocus());

    // The link drops: the cover arrives over a page field that has the keyboard.
    scrim = new DisconnectedScrim(*discovery, &window);
    scrim->setGeometry(page->geometry());
    scrim->show();
    EXPECT_FALSE(pageField->hasFocus()) << "the page field loses the keyboard";
    QTest::keyClicks(pageField, "typed");
    // The click lands on the cover, which lies over the page field, so the field gets neither
    // focus nor text.
    QTest::mouseClick(&window, Qt::LeftButton, {}, page->mapTo(&window, pageField->geometry().center()));
    QTest::keyClicks(pageField, "more");
    EXPECT_EQ(pageField->text(), "");
    EXPECT_FALSE(pageField->hasFocus());

    QTest::mouseClick(railField, Qt::LeftButton);
    QTest::keyClicks(railField, "10.0.0.5");
    EXPECT_EQ(railField->text(), "10.0.0.5") << "the rail stays usable";

    // Once the cover is hidden, keys reach the page field again.
    scrim->hide(); // connected again
    QTest::keyClicks(pageField, "ok");
    EXPECT_EQ(pageField->text(), "ok");
}

TEST_F(CoverWindow, DemoButtonEntersAndBannerLeavesDemoMode)
{
    startDiscovery();
    showCover();
    auto *banner = new DemoBanner(*discovery, &window);
    // The banner sits at the foot of the rail.
    banner->setGeometry(0, 760 - DemoBanner::kHeight, kRail, DemoBanner::kHeight);
    EXPECT_FALSE(banner->isVisible()) << "only in demo mode";

    auto *button = scrim->findChild<DemoModeButton *>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->label(), "Explore in demo mode");
    // The button switches discovery into demo mode and the banner shows; a tap on the banner
    // reverses both.
    tap(button);
    EXPECT_TRUE(discovery->demoMode());
    EXPECT_TRUE(banner->isVisible());
    // Demo mode stops the browse, and leaving it restarts the browse.
    EXPECT_EQ(browser.browsesRunning(), 0);

    tap(banner);
    EXPECT_FALSE(discovery->demoMode());
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(browser.browsesRunning(), 1) << "searching again";
}

// The banner's text must stay inside it in the wide rail and in the narrow one: nothing bright
// within two pixels of its sides.
class DemoBannerWidths : public ConnectionScreenFixture {};

TEST_F(DemoBannerWidths, TextStaysInsideInTheWideAndTheNarrowRail)
{
    startDiscovery();
    discovery->enterDemoMode();
    // Both rail widths, each rendered at ratios 1 and 2.
    for (int width : {190, 84}) {
        SCOPED_TRACE(width);
        DemoBanner banner(*discovery);
        banner.resize(width, DemoBanner::kHeight);
        for (qreal ratio : {1.0, 2.0}) {
            const QImage image = renderAt(banner, ratio, QColor(0xFF232327));
            EXPECT_TRUE(image.save(screenshotPath(QStringLiteral("demo_banner_%1_dpr%2.png").arg(width).arg(int(ratio)))));
            // left starts past the right edge and right starts at −1, so untouched values mean
            // nothing bright was found.
            int left = image.width(), right = -1;
            // Rows start 2·ratio pixels down, skipping the top edge; a gray level above 110 counts
            // as bright text.
            for (int y = int(2 * ratio); y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) > 110) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            ASSERT_GE(right, 0) << "something is drawn";
            // A margin of 2 logical pixels, which is 4 image pixels at ratio 2.
            EXPECT_GE(left, int(2 * ratio));
            EXPECT_LE(right, image.width() - 1 - int(2 * ratio));
        }
    }
}
