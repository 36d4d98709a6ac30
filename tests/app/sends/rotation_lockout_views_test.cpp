// Send 1's rotation against send 3 on the screens: the send-3 page is covered while the device has
// disabled send 3, and send 1's rotation panel warns beforehand. The device's values are changed by
// another controller (the command-line tool), as on a shared device.

#include "app/binding/bound_fixture.h"
#include "controls/cards/panel.h"
#include "sends/rotation_lockout_overlay.h"
#include "sends/shape.h"
#include "shell/pages/shell_pages.h"
#include "support/ctl_run.h"
#include "support/screenshots.h"

#include "default_parameters.h"

#include <QMouseEvent>

using RotationLockoutViewsTest = BoundFixture;

namespace {

// The value goes through the command-line tool to the device's port, so the app learns of it only
// through the device, as it would from another controller. The typed value carries the OSC type
// tag before the colon, or is T or F alone.
void setOnDevice(quint16 port, const char *address, const char *typedValue)
{
    // The tool's error output is printed only when its exit code is not 0.
    const CtlRun run = runCtlOn(port, {"send", address, typedValue});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
}

// Returns nullptr until the Warp tab has built its panels, which is why the test polls for it.
Panel *rotationPanel(QWidget *root)
{
    for (Panel *panel : root->findChildren<Panel *>()) {
        if (panel->title() == QLatin1String("Rotation"))
            return panel;
    }
    return nullptr;
}

} // namespace

TEST_F(RotationLockoutViewsTest, Send3PageIsCoveredWhileSend1IsRotatedOntoALiveInput)
{
    loadDefaultParameters(device); // send 3 on input 3, connected; send 1 upright
    connectLink();
    auto *page = new SendPage(3, context);
    // The page is not created through place(), so it is given the registry and network here.
    provideBindingContext(page, {&registry, &context.network()});
    page->resize(1200, 800);
    page->show();
    RotationLockoutOverlay *cover = page->lockout();
    ASSERT_NE(cover, nullptr);
    // The cover asks the device for what it needs, so it learns send 3's source without any report.
    ASSERT_TRUE(waitUntil([&] { return registry.param("/send/3/input") && !registry.param("/send/3/input")->value.isEmpty(); }));
    // Send 1 starts upright, so the cover starts hidden.
    EXPECT_FALSE(cover->isVisible());

    setOnDevice(device.port(), "/send/1/shape/rotation", "f:181");
    ASSERT_TRUE(waitUntil([&] { return cover->isVisible(); }));
    // The cover spans the whole page, so no control on the page can be reached around it.
    EXPECT_EQ(cover->geometry(), page->rect());
    const QPoint centre = page->rect().center();
    EXPECT_EQ(page->childAt(centre), cover) << "the cover takes the page's pointer input";

    setOnDevice(device.port(), "/input/3/connected", "F");
    ASSERT_TRUE(waitUntil([&] { return !cover->isVisible(); })) << "a dark input is not disabled";
    setOnDevice(device.port(), "/input/3/connected", "T");
    ASSERT_TRUE(waitUntil([&] { return cover->isVisible(); }));
    setOnDevice(device.port(), "/send/1/shape/rotation", "f:180.00005");
    ASSERT_TRUE(waitUntil([&] { return !cover->isVisible(); })) << "upright within the tolerance";

    // The send-1 page is a temporary that is built only to check that it has no lockout.
    EXPECT_EQ(SendPage(1, context).lockout(), nullptr) << "only send 3 is ever covered";
    delete page;
}

TEST_F(RotationLockoutViewsTest, RotationPanelWarnsOnlyForTheInputsSharingSend1sStore)
{
    loadDefaultParameters(device);
    // With input 4 connected, moving send 3 onto it keeps the cover's condition true while the
    // warning goes away.
    device.setValue("/input/4/connected", {true});
    connectLink();
    auto *shape = place(new ::Shape(context, 1), {"send/1"});
    host.resize(1200, 900);
    shape->selectTab(1); // Warp
    Panel *rotation = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (rotation = rotationPanel(shape)) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return rotation->warningIcon()->isVisibleTo(rotation); }))
        << "send 3 is on input 3, which is connected";
    EXPECT_EQ(rotation->warningIcon()->toolTip(), "Adjusting rotation will disable Send 3.");

    setOnDevice(device.port(), "/send/3/input", "i:4");
    ASSERT_TRUE(waitUntil([&] { return !rotation->warningIcon()->isVisibleTo(rotation); }))
        << "input 4 does not share the store: no warning, though the cover would show";
    setOnDevice(device.port(), "/send/3/input", "i:2");
    EXPECT_TRUE(waitUntil([&] { return rotation->warningIcon()->isVisibleTo(rotation); }));
}

TEST_F(RotationLockoutViewsTest, PictureOfTheCoveredSend3Page)
{
    loadDefaultParameters(device);
    // The rotation is set before the link comes up, so the cover is shown from the first values
    // the page reads.
    device.setValue("/send/1/shape/rotation", {200.0});
    connectLink();
    auto *page = new SendPage(3, context);
    provideBindingContext(page, {&registry, &context.network()});
    page->resize(1200, 800);
    page->show();
    ASSERT_TRUE(waitUntil([&] { return page->lockout()->isVisible(); }));
    EXPECT_TRUE(renderAt(*page, 1.0).save(screenshotPath(QStringLiteral("send3_locked_out.png"))));
    delete page;
}
