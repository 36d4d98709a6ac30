// Pictures of the shape card for a person to look at (under build-*/tests/screenshots/): send 1 in
// every tab with a bent, keystoned picture, its mesh, lens, warp preview, text and a sprite; the
// warp tool; and send 2, which has no warp, no colour field and no rotation handle.

#include "sends/shape.h"
#include "sends/shape_canvas.h"

#include "app/binding/bound_fixture.h"
#include "sends/shape_feed.h"
#include "sim_setup.h"
#include "support/screenshots.h"

#include <QTest>

namespace {

class ShapePicture : public BoundFixture {
protected:
    void SetUp() override
    {
        BoundFixture::SetUp();
        installDeviceServices(device);
        host.resize(1200, 560);
    }

    ::Shape *showShape(int send)
    {
        connectLink();
        auto *shape = place(new ::Shape(context, send), {QStringLiteral("send/%1").arg(send)});
        EXPECT_TRUE(waitUntil([&] { return shape->canvas()->feed() != nullptr; }));
        return shape;
    }

    void set(const QString &address, const OscArgs &args)
    {
        ASSERT_TRUE(context.network().sendOscMessage(address, args));
    }

    void save(const QString &name) { EXPECT_TRUE(renderAt(host, 1.0).save(screenshotPath(name))) << name.toStdString(); }
};

} // namespace

TEST_F(ShapePicture, SendOneInEveryTabAndSendTwo)
{
    ::Shape *shape = showShape(1);
    set("/send/1/shape/scale/x", {0.7});
    set("/send/1/shape/scale/y", {0.7});
    set("/send/1/shape/rotation", {170.0});
    set("/send/1/shape/warp/key_h", {120.0});
    set("/send/1/shape/warp/barrel", {80.0});
    set("/send/1/shape/warp/lens_x", {200});
    set("/send/1/shape/warp/lens_y", {-100});
    set("/send/1/shape/crop/left", {0.1});
    set("/send/1/shape/warp/mesh/size", {4});
    set("/send/1/shape/warp/mesh/point", {1, 1, 60, -40});
    set("/send/1/text/region/1/string", {QStringLiteral("LIVE")});
    set("/send/1/text/region/2/string", {QStringLiteral("Studio B\nfeed 2")});
    set("/send/1/text/region/2/pos/x", {1200});
    set("/send/1/text/region/2/pos/y", {820});
    ASSERT_TRUE(roundTrip(context.network(), registry));
    device.report(QStringLiteral("/assets/sprites/show"), {1, 3, 0, 1500, 120});
    ASSERT_TRUE(waitUntil([&] { return !shape->canvas()->feed()->shownSprites().empty(); }));
    ASSERT_TRUE(waitUntil([&] { return shape->canvas()->feed()->values().meshSize == 4; }));
    // Let the preview follow the last change: a preview asked for after it has arrived.
    const quint64 before = shape->canvas()->feed()->lutGeneration();
    ASSERT_TRUE(waitUntil([&] { return shape->canvas()->feed()->lutGeneration() > before; }));

    const QStringList labels = shape->tabLabels();
    for (int i = 0; i < labels.size(); ++i) {
        shape->selectTab(i);
        QCoreApplication::processEvents();
        save(QStringLiteral("shape_send1_%1.png").arg(labels[i].toLower().replace(QLatin1Char(' '), QLatin1Char('_'))));
    }
    shape->selectTab(0);
    shape->canvas()->setTool(ShapeTool::warp);
    save(QStringLiteral("shape_send1_warp_tool.png"));
}

TEST_F(ShapePicture, SendTwo)
{
    showShape(2);
    set("/send/2/shape/scale/x", {0.5});
    set("/send/2/shape/pos/x", {0.3});
    ASSERT_TRUE(roundTrip(context.network(), registry));
    save(QStringLiteral("shape_send2.png"));
}
