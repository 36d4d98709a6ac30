// The shape card against the simulated device over UDP, driven by real mouse events: a handle dragged
// on the canvas reaches the device and the knobs follow; echoes and reports arriving during a drag do
// not pull the handle back; text positions are paced with the last always sent; tapping a text box
// opens the "Text" tab; the warp tool's menu sets the mesh and a mesh point drag sends its column and
// row; send 2 has neither warp nor colour field.

#include "sends/color_field_layer.h"
#include "sends/linkable_knob_pair.h"
#include "sends/mesh_size_button.h"
#include "sends/shape.h"
#include "sends/shape_canvas.h"
#include "sends/shape_canvas_header.h"

#include "app/binding/bound_fixture.h"
#include "binding/osc_rotary_knob.h"
#include "controls/widgets/app_button.h"
#include "sends/shape_feed.h"
#include "sends/shape_selection.h"
#include "sim_setup.h"

#include <QTest>
#include <QtEndian>

namespace {

class ShapeCanvasTest : public BoundFixture {
protected:
    void SetUp() override
    {
        BoundFixture::SetUp();
        installDeviceServices(device);
        QObject::connect(&device, &SimDevice::messageReceived, &device, [this](const QString &address, const OscArgs &args) {
            if (!args.isEmpty())
                received.push_back({address, args});
        });
        host.resize(1200, 600);
    }

    ::Shape *showShape(int send)
    {
        connectLink();
        shape = place(new ::Shape(context, send, timing), {QStringLiteral("send/%1").arg(send)});
        EXPECT_TRUE(waitUntil([&] { return shape->canvas()->feed() != nullptr; }));
        QCoreApplication::processEvents();
        return shape;
    }
    ShapeCanvas *canvas() const { return shape->canvas(); }
    // A frame point in the canvas widget's coordinates.
    QPoint at(QPointF framePoint) const { return (canvas()->frameRect().topLeft() + framePoint).toPoint(); }
    QSizeF frame() const { return canvas()->frameRect().size(); }

    void press(QPointF p) { QTest::mousePress(canvas(), Qt::LeftButton, {}, at(p)); }
    void moveTo(QPointF p)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at(p)), canvas()->mapToGlobal(QPointF(at(p))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas(), &move);
    }
    void release(QPointF p) { QTest::mouseRelease(canvas(), Qt::LeftButton, {}, at(p)); }

    std::vector<OscArgs> sentTo(const QString &address) const
    {
        std::vector<OscArgs> out;
        for (const OscMessage &m : received) {
            if (m.address == address)
                out.push_back(m.args);
        }
        return out;
    }
    void drain() { ASSERT_TRUE(roundTrip(context.network(), registry)); }

    ShapeTiming timing;
    ::Shape *shape = nullptr;
    std::vector<OscMessage> received;
};

double deviceNumber(const SimDevice &device, const QString &address)
{
    const auto v = device.value(address);
    return v && !v->isEmpty() ? v->front().toDouble() : -1;
}

} // namespace

TEST_F(ShapeCanvasTest, CornerAndRotationDragsReachTheDeviceAndTheKnobsFollow)
{
    showShape(1);
    const QSizeF f = frame();
    // Bottom-right corner to (C.x + W, C.y + H / 2): scale 2 across, 1 down.
    press({f.width(), f.height()});
    moveTo({f.width() * 0.9, f.height() * 0.9});
    moveTo({f.width() / 2 + f.width(), f.height()});
    // A report of another scale during the drag does not pull the corner back.
    drain();
    device.report(QStringLiteral("/send/1/shape/scale/x"), {0.3});
    ASSERT_TRUE(waitUntil([&] {
        const OscArgs &v = registry.param(QStringLiteral("/send/1/shape/scale/x"))->value;
        return !v.isEmpty() && std::abs(v.front().toDouble() - 0.3) < 1e-6;
    }));
    EXPECT_NEAR(canvas()->feed()->values().scaleX, 2, 0.01);
    release({f.width() / 2 + f.width(), f.height()});
    ASSERT_TRUE(waitUntil([&] { return std::abs(deviceNumber(device, "/send/1/shape/scale/x") - 2) < 0.01; }));
    EXPECT_NEAR(deviceNumber(device, "/send/1/shape/scale/y"), 1, 0.01);

    auto *scaleKnob = shape->tabBody()->findChildren<OscRotaryKnob *>().value(0);
    ASSERT_NE(scaleKnob, nullptr);
    EXPECT_TRUE(waitUntil([&] { return std::abs(scaleKnob->value() - 2) < 0.01; })) << "the Scale X knob follows";

    // The rotation handle to the right of the centre: 90 degrees.
    const Geo geo = canvas()->scene().geo;
    press(geo.rotHandle);
    moveTo(geo.centre + QPointF(200, 0));
    release(geo.centre + QPointF(200, 0));
    EXPECT_TRUE(waitUntil([&] { return std::abs(deviceNumber(device, "/send/1/shape/rotation") - 90) < 0.01; }));
}

TEST_F(ShapeCanvasTest, TextIsPacedOnTheWireAndTappingItsBoxOpensTheTextTab)
{
    device.setValue(QStringLiteral("/send/1/text/region/3/string"), {QStringLiteral("Hello")});
    device.setValue(QStringLiteral("/send/1/text/region/3/pos/x"), {960});
    device.setValue(QStringLiteral("/send/1/text/region/3/pos/y"), {540});
    showShape(1); // asks the device for its text regions
    ASSERT_TRUE(waitUntil([&] { return shape->selection().hasText(3); }));
    EXPECT_FALSE(shape->selection().hasText(1));

    const QSizeF f = frame();
    const QPointF inBox(f.width() / 2 + 5, f.height() / 2 + 5);
    press(inBox);
    release(inBox);
    EXPECT_EQ(shape->selection().kind(), ShapeSel::text);
    EXPECT_EQ(shape->selection().index(), 3);
    EXPECT_EQ(shape->tabLabels().value(shape->selectedTab()), "Text");
    EXPECT_EQ(canvas()->mode(), ShapeCanvasMode::text);
    EXPECT_EQ(shape->header()->hint(), "drag to position");

    // Five quick moves: the first goes out, the rest wait for 32 ms, the release always goes.
    drain();
    received.clear();
    press(inBox);
    for (int i = 1; i <= 5; ++i)
        moveTo(inBox + QPointF(10 * i, 0));
    release(inBox + QPointF(60, 0));
    drain();
    const std::vector<OscArgs> xs = sentTo(QStringLiteral("/send/1/text/region/3/pos/x"));
    ASSERT_FALSE(xs.empty());
    EXPECT_LT(xs.size(), 6u) << "paced";
    const int expectedX = int(std::lround(960 + 60 / f.width() * 1920));
    EXPECT_EQ(xs.back(), OscArgs{expectedX}) << "the final position";
    EXPECT_EQ(deviceNumber(device, "/send/1/text/region/3/pos/x"), expectedX);
}

TEST_F(ShapeCanvasTest, TheWarpMenuSetsTheMeshAndAMeshPointDragSendsItsCell)
{
    showShape(1);
    MeshSizeButton *warp = shape->header()->warpButton();
    ASSERT_TRUE(warp->isVisible());
    // Press the button, slide to the "3×3" row (the second), release there.
    QTest::mousePress(warp, Qt::LeftButton);
    ASSERT_NE(warp->list(), nullptr);
    EXPECT_EQ(canvas()->tool(), ShapeTool::warp);
    const QPoint row = warp->list()->mapToGlobal(QPoint(10, MeshSizeButton::kRowHeightPx + 5));
    QMouseEvent move(QEvent::MouseMove, warp->mapFromGlobal(QPointF(row)), QPointF(row), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(warp, &move);
    EXPECT_EQ(warp->highlighted(), 1);
    QTest::mouseRelease(warp, Qt::LeftButton, {}, warp->mapFromGlobal(row));
    ASSERT_TRUE(waitUntil([&] { return deviceNumber(device, "/send/1/shape/warp/mesh/size") == 3; }));
    ASSERT_TRUE(waitUntil([&] { return canvas()->scene().geo.mesh.size() == 9u; }));

    // The centre point (k = 4) is column 1, row 1.
    const QPointF centre = canvas()->scene().geo.mesh[4];
    press(centre);
    moveTo(centre + QPointF(20, -10));
    release(centre + QPointF(20, -10));
    drain();
    const std::vector<OscArgs> points = sentTo(QStringLiteral("/send/1/shape/warp/mesh/point"));
    ASSERT_FALSE(points.empty());
    const OscArgs &last = points.back();
    ASSERT_EQ(last.size(), 4);
    EXPECT_EQ(last[0].toInt(), 1);
    EXPECT_EQ(last[1].toInt(), 1);
    EXPECT_EQ(last[2].toInt(), std::lround(20 / frame().width() * 1920));
    EXPECT_EQ(last[3].toInt(), std::lround(-10 / frame().height() * 1080));
}

TEST_F(ShapeCanvasTest, SendTwoHasNoWarpNoColourFieldAndNoRotationHandle)
{
    showShape(2);
    EXPECT_EQ(shape->tabLabels(), (QStringList{"Transform", "Text", "Sprites"}));
    EXPECT_FALSE(shape->header()->warpButton()->isVisible());
    const Geo geo = canvas()->scene().geo;
    EXPECT_TRUE(geo.mesh.empty());
    // Where send 1 has its rotation handle, dragging moves the top edge instead.
    press(geo.rotHandle + QPointF(0, 20));
    moveTo(geo.rotHandle + QPointF(0, 60));
    release(geo.rotHandle + QPointF(0, 60));
    drain();
    EXPECT_TRUE(sentTo(QStringLiteral("/send/2/shape/rotation")).empty());
    EXPECT_FALSE(sentTo(QStringLiteral("/send/2/shape/crop/top")).empty());
}

TEST_F(ShapeCanvasTest, TheLutPreviewIsPolledOnlyWhileTheWarpMoves)
{
    timing.lutPollInterval = std::chrono::milliseconds(10);
    showShape(1);
    ASSERT_TRUE(waitUntil([&] { return canvas()->feed()->lutPreview().has_value(); })) << "asked after the first frame";
    drain();
    received.clear();
    std::size_t asked = 0;
    QObject::connect(&device, &SimDevice::messageReceived, &device, [&](const QString &address, const OscArgs &args) {
        if (address == QLatin1String("/send/1/shape/warp/lut") && args.isEmpty())
            ++asked;
    });
    QTest::qWait(100); // an absence: ten poll periods with nothing changing
    EXPECT_EQ(asked, 0u) << "still";
    device.report(QStringLiteral("/send/1/shape/warp/wobble"), {50});
    EXPECT_TRUE(waitUntil([&] { return asked >= 3; })) << "animating";
}

// The "Color Field" tab: a press on the empty field makes a red point, switches the field on with
// "fx" 0 then "enable" 1, and the baked cells reach the device; the inspector shows the point; "Clear"
// brings every cell back to unity.
TEST_F(ShapeCanvasTest, ColorFieldPointsReachTheDeviceAsCells)
{
    timing.colorField.cellsInterval = std::chrono::milliseconds(10);
    showShape(1);
    shape->selectTab(int(shape->tabLabels().indexOf("Color Field")));
    ASSERT_EQ(canvas()->mode(), ShapeCanvasMode::colorField);
    ColorFieldLayer *field = shape->colorField();
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->clearButton()->isVisible());

    QTest::mouseClick(field->fillButton(), Qt::LeftButton);
    press({frame().width() / 2, frame().height() / 2});
    release({frame().width() / 2, frame().height() / 2});
    ASSERT_TRUE(waitUntil([&] { return device.value(QStringLiteral("/send/1/color/field/cells")).has_value(); }));
    drain();
    const std::vector<OscArgs> fx = sentTo(QStringLiteral("/send/1/color/field/fx"));
    ASSERT_FALSE(fx.empty());
    EXPECT_EQ(fx.front(), OscArgs{0});
    EXPECT_EQ(deviceNumber(device, "/send/1/color/field/enable"), 1);
    EXPECT_TRUE(field->inspector()->isVisible());
    EXPECT_TRUE(field->clearButton()->isVisible());

    // Fill with one red point of amount 0.7: every cell is (1023, 307, 307).
    auto cell = [&](int k, int channel) {
        const QByteArray blob = device.value(QStringLiteral("/send/1/color/field/cells"))->value(2).toBytes();
        return qFromLittleEndian<quint16>(blob.constData() + 6 * k + 2 * channel);
    };
    EXPECT_EQ(cell(0, 0), 1023);
    EXPECT_EQ(cell(0, 1), 307);
    EXPECT_EQ(cell(219, 2), 307);

    QTest::mouseClick(field->clearButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cell(0, 1) == 1023; }));
    EXPECT_FALSE(field->inspector()->isVisible());
}

// The Scale pair is linked at first: turning X turns Y with it and both reach the device; unlinked,
// Y stays; linking again copies the knob turned last onto the other.
TEST_F(ShapeCanvasTest, TheScalePairMovesTogetherWhileLinked)
{
    showShape(2);
    auto *pair = shape->tabBody()->findChild<LinkableKnobPair *>();
    ASSERT_TRUE(pair && pair->linkButton());
    EXPECT_TRUE(pair->isLinked());
    auto dragKnob = [](QWidget *knob, int dx) {
        const QPoint start = knob->rect().center();
        QTest::mousePress(knob, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(knob, start + QPoint(dx * step / 10, 0));
        QTest::mouseRelease(knob, Qt::LeftButton, {}, start + QPoint(dx, 0));
    };
    dragKnob(pair->knobX()->knob(), 80);
    const double linked = pair->knobX()->value();
    ASSERT_GT(linked, 1.05);
    EXPECT_DOUBLE_EQ(pair->knobY()->value(), linked);
    ASSERT_TRUE(waitUntil([&] { return std::abs(deviceNumber(device, "/send/2/shape/scale/y") - linked) < 1e-3; }));

    QTest::mouseClick(pair->linkButton(), Qt::LeftButton);
    EXPECT_FALSE(pair->isLinked());
    dragKnob(pair->knobY()->knob(), -80);
    const double y = pair->knobY()->value();
    EXPECT_LT(y, linked);
    EXPECT_DOUBLE_EQ(pair->knobX()->value(), linked) << "unlinked";

    QTest::mouseClick(pair->linkButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(pair->knobX()->value(), y) << "the knob turned last wins";
    EXPECT_TRUE(waitUntil([&] { return std::abs(deviceNumber(device, "/send/2/shape/scale/x") - y) < 1e-3; }));
}

// A shown sprite is dragged on the canvas in the "Sprites" tab: the move goes out (within the frame)
// and selects its region; a card reset on the device asks for the shape values again and forgets
// the shown sprites until the device names them again.
TEST_F(ShapeCanvasTest, SpritesAreDraggedAndAPresetResetAsksAgain)
{
    showShape(1);
    device.report(QStringLiteral("/assets/sprites/show"), {1, 2, 0, 100, 100});
    ASSERT_TRUE(waitUntil([&] { return canvas()->feed()->shownSprites().contains(2); }));
    shape->selectTab(int(shape->tabLabels().indexOf("Sprites")));
    ASSERT_EQ(canvas()->mode(), ShapeCanvasMode::sprites);
    EXPECT_EQ(shape->header()->hint(), "drag to position");

    const QSizeF f = frame();
    const QPointF inBox(100.0 / 1920 * f.width() + 4, 100.0 / 1080 * f.height() + 4);
    drain();
    received.clear();
    press(inBox);
    moveTo(inBox + QPointF(-f.width(), 20));
    release(inBox + QPointF(-f.width(), 20));
    drain();
    const std::vector<OscArgs> moves = sentTo(QStringLiteral("/assets/sprites/move"));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().value(2).toInt(), 0) << "kept inside the frame";
    EXPECT_EQ(shape->selection().kind(), ShapeSel::sprite);
    EXPECT_EQ(shape->selection().index(), 2);

    received.clear();
    QObject::connect(&device, &SimDevice::messageReceived, &device, [this](const QString &address, const OscArgs &args) {
        if (args.isEmpty())
            received.push_back({address, {QStringLiteral("asked")}});
    });
    ASSERT_TRUE(context.network().sendOscMessage(QStringLiteral("/assets/presets/reset"), {QStringLiteral("/send/1/shape")}));
    // The two questions travel separately; under load the second may arrive a little later.
    EXPECT_TRUE(waitUntil([&] { return !sentTo(QStringLiteral("/send/1/shape/scale/x")).empty(); })) << "asked again";
    EXPECT_TRUE(waitUntil([&] { return !sentTo(QStringLiteral("/assets/sprites/count")).empty(); }));
}
