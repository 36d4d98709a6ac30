// The overview diagram against the simulated device: its tiles ask the device for what they show,
// its arrows follow the sources the device reports (here changed by the command-line tool, as
// another controller would), a narrow window shows the diagram scaled down, and pictures of the
// System page for a person to look at.

#include "app/binding/bound_fixture.h"
#include "shell/pages/shell_pages.h"
#include "support/ctl_run.h"
#include "support/screenshots.h"
#include "system/system_overview.h"
#include "video/input_tile.h"
#include "video/video_format_tile.h"

#include "default_parameters.h"

using namespace overview_layout;

using SystemOverviewTest = BoundFixture;

namespace {

// Adds half a pixel to QRect's integer centre, which rounds down: a tile at left 0 and 100 wide
// has centre().x() 49, giving 49.5.
QPointF topCentre(const QWidget *w) { return QPointF(w->geometry().center().x() + 0.5, w->geometry().top()); }

} // namespace

TEST_F(SystemOverviewTest, ArrowsFollowTheSourcesTheDeviceReports)
{
    loadDefaultParameters(device);
    connectLink();
    host.resize(1200, 500);
    auto *overview = place(new SystemOverview, {});
    // Waiting on the width as well keeps the test from reading arrows before the first layout has
    // placed the tiles.
    ASSERT_TRUE(waitUntil([&] { return overview->width() > 0 && overview->arrows().size() == 4; }));
    EXPECT_EQ(overview->arrows()[1].arc, 0) << "with nothing reported, input 2 feeds send 2";

    // The command-line tool talks to the device directly, so the overview learns of the new source
    // from the device's report.
    const CtlRun run = runCtlOn(device.port(), {"send", "/send/2/input", "s:5"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // A positive arc shows that the second arrow no longer runs straight from input 2 to send 2.
    ASSERT_TRUE(waitUntil([&] {
        const auto &a = overview->arrows();
        return a.size() == 4 && a[1].arc > 0;
    }));
    const Arrow &fromReturn = overview->arrows()[1];
    EXPECT_NEAR(fromReturn.start.x(), topCentre(overview->returnTile()).x(), 1.0);
    EXPECT_NEAR(fromReturn.end.x(), topCentre(overview->sendTile(2)).x(), 1.0);

    // The integer 9 is a source the overview does not know, so the arrow count falls from four to
    // three.
    ASSERT_EQ(runCtlOn(device.port(), {"send", "/send/2/input", "i:9"}).code, 0);
    EXPECT_TRUE(waitUntil([&] { return overview->arrows().size() == 3; })) << "an unknown source draws no arrow";
}

TEST_F(SystemOverviewTest, ANarrowWindowShowsTheWholeDiagramScaledDown)
{
    auto *overview = place(new SystemOverview, {});
    overview->setFixedWidth(700);
    ASSERT_TRUE(waitUntil([&] { return overview->width() == 700; }));
    // The layout is computed at kMinWidth and painted scaled by width / kMinWidth, so each check
    // below multiplies layout sizes by scale().
    EXPECT_DOUBLE_EQ(overview->scale(), 700.0 / kMinWidth);
    EXPECT_EQ(overview->layout().width, kMinWidth);
    // geometry().right() is the last pixel, so adding one gives the edge; 1.5 pixels allow for
    // rounding the scaled positions.
    EXPECT_NEAR(overview->outputTile()->geometry().right() + 1, 700 - kBoxPadding * overview->scale(), 1.5)
        << "the right column ends at the scaled edge";
    EXPECT_NEAR(overview->height(), overview->layout().height * overview->scale(), 1.0);
    EXPECT_NEAR(overview->inputTile(1)->width(), kMinTileWidth * overview->scale(), 1.0);
}

TEST_F(SystemOverviewTest, PicturesOfTheSystemPage)
{
    loadDefaultParameters(device);
    device.setValue("/send/2/input", {5});
    device.setValue("/send/3/input", {1});
    connectLink();
    auto *page = new SystemPage;
    provideBindingContext(page, {&registry, &context.network()});
    // The same page is shown at two widths; the 700 wide one shows the scaled-down diagram.
    for (const auto &[width, name] : {std::pair{1200, "system_page_1200"}, {700, "system_page_700"}}) {
        page->resize(width, 800);
        page->show();
        auto *overview = page->findChild<SystemOverview *>();
        ASSERT_NE(overview, nullptr);
        // Waits for the reported sources and for the input's connection state before rendering, so
        // the picture shows the device's state.
        ASSERT_TRUE(waitUntil([&] { return overview->arrows().size() == 4 && overview->arrows()[1].arc > 0; }));
        ASSERT_TRUE(waitUntil([&] { return overview->inputTile(1)->face().connected; }));
        // Let the flashes of the first reports fade.
        ASSERT_TRUE(waitUntil([&] {
            const auto tiles = overview->findChildren<VideoFormatTile *>();
            return std::none_of(tiles.begin(), tiles.end(), [](const VideoFormatTile *t) {
                return t->isFlashing(0) || t->isFlashing(1) || t->isFlashing(2) || t->isFlashing(3);
            });
        }));
        EXPECT_TRUE(renderAt(*page, 1.0).save(screenshotPath(QStringLiteral("%1.png").arg(name))));
    }
    // The page was created without a parent and shown as its own window, so the test deletes it.
    delete page;
}
