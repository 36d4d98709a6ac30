// The curve editor with real mouse events, bound under send 1 (and send 2) and talking through a
// real link to the simulated device: what a drag, a long press, a grade flag, the posterize button,
// the preset list and the region dialog put on the device, and what the editor leaves behind.

#include "colour/lut_editor.h"

#include "binding/binding_context.h"
#include "binding/osc_path_segment.h"
#include "colour/lut_plot.h"
#include "colour/lut_row_button.h"
#include "colour/lut_top_row.h"
#include "colour/oklch_color_picker.h"
#include "colour/color_wheel_arc.h"
#include "colour/poster_preset_popup.h"
#include "colour/posterize_button.h"
#include "colour/preset_drag_button.h"
#include "colour/region_dialog.h"
#include "colour/rgb8.h"
#include "controls/knob/rotary_knob.h"
#include "controls/widgets/dropdown_menu.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "poster_service.h"
#include "sends/poster_pattern.h"
#include "support/device_link.h"
#include "support/raw_peer.h"
#include "support/screenshots.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;
using namespace poster_protocol;

namespace {

const QString kR = QStringLiteral("/send/1/color/lut/R");
const QString kG = QStringLiteral("/send/1/color/lut/G");
const QString kB = QStringLiteral("/send/1/color/lut/B");
const QString kGrade = tone_curve_protocol::kSend1GradeBase;

// The device's curve as points (it holds float32 values).
std::vector<QPointF> pointsOf(const std::optional<OscArgs> &args)
{
    std::vector<QPointF> out;
    for (qsizetype i = 0; args && i + 1 < args->size(); i += 2)
        out.emplace_back((*args)[i].toDouble(), (*args)[i + 1].toDouble());
    return out;
}

bool samePoints(const std::vector<QPointF> &a, const std::vector<QPointF> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i].x() - b[i].x()) > 1e-6 || std::abs(a[i].y() - b[i].y()) > 1e-6)
            return false;
    }
    return true;
}

class LutEditorTest : public DeviceLinkTest {
protected:
    void SetUp() override
    {
        auto service = std::make_unique<PosterService>(device);
        poster = service.get();
        device.addService(std::move(service));
        connectDevice();
        provideBindingContext(&host, {&registry, &network});
        new QVBoxLayout(&host);
        host.resize(720, 520);
        timing.longPress = 40ms;
        timing.linkHint = 40ms;
    }

    // The editor of a send, inside its segments, shown (which binds it).
    LUTEditor *place(int send, const QString &gradeBase)
    {
        editor = new LUTEditor(16, gradeBase, timing);
        outer = new OscPathSegment(QStringLiteral("send/%1").arg(send), new OscPathSegment(QStringLiteral("color/lut"), editor));
        host.layout()->addWidget(outer);
        host.show();
        outer->show();
        return editor;
    }

    LutPlot *plot() const { return editor->plot(); }
    // The plot pixel of a point in curve units.
    QPoint at(QPointF curve) const { return plot()->plotGeometry().toPixel(curve).toPoint(); }
    // The point in curve units a pixel stands for (what a press there means exactly).
    QPointF curveAt(QPoint pixel) const { return plot()->plotGeometry().toCurve(pixel); }

    bool deviceHas(const QString &address, const std::vector<QPointF> &points)
    {
        return waitUntil([&] { return samePoints(pointsOf(device.value(address)), points); });
    }

    PosterService *poster = nullptr;
    LutEditorTiming timing;
    QWidget host;
    LUTEditor *editor = nullptr;
    QWidget *outer = nullptr;
};

} // namespace

// The editor starts by putting its (linked) curves on the device, and a dragged point follows.
TEST_F(LutEditorTest, ADraggedPointArrivesOnTheDevice)
{
    place(1, kGrade);
    EXPECT_EQ(editor->oscAddress(), QStringLiteral("/send/1/color/lut"));
    const std::vector<QPointF> identity{{0, 0}, {1, 1}};
    for (const QString &address : {kR, kG, kB})
        ASSERT_TRUE(deviceHas(address, identity)) << qPrintable(address);

    const QPoint from = at({0.5, 0.5});
    const QPoint to = at({0.3, 0.7});
    QTest::mousePress(plot(), Qt::LeftButton, {}, from);
    QTest::mouseMove(plot(), to);
    QTest::mouseRelease(plot(), Qt::LeftButton, {}, to);
    const QPointF moved = curveAt(to);
    const std::vector<QPointF> curve{{0, 0}, moved, {1, 1}};
    for (const QString &address : {kR, kG, kB})
        EXPECT_TRUE(deviceHas(address, curve)) << qPrintable(address);
    EXPECT_FALSE(editor->state().curves.interacting());
    EXPECT_EQ(device.value(QStringLiteral("/send/1/color/lut/Y")), std::nullopt) << "the master never reaches the device";
}

TEST_F(LutEditorTest, ALongPressDeletesAPointButNeverAnEnd)
{
    place(2, {}); // no grade strip: the lower end is pressable at the very bottom too
    const QPoint point = at({0.6, 0.4});
    QTest::mouseClick(plot(), Qt::LeftButton, {}, point);
    const std::vector<QPointF> three{{0, 0}, curveAt(point), {1, 1}};
    ASSERT_TRUE(deviceHas(QStringLiteral("/send/2/color/lut/R"), three));

    for (const QPoint end : {at({0, 0}), at({1, 1})}) {
        QTest::mousePress(plot(), Qt::LeftButton, {}, end);
        ASSERT_TRUE(waitUntil([&] { return !plot()->isLongPressPending(); }));
        QTest::mouseRelease(plot(), Qt::LeftButton, {}, end);
    }
    EXPECT_EQ(editor->state().curves.channel(CurveChannel::Y).validPoints().size(), 3u);

    QTest::mousePress(plot(), Qt::LeftButton, {}, point + QPoint(3, -2)); // held, within the slop
    QTest::mouseMove(plot(), point + QPoint(6, 2));
    ASSERT_TRUE(deviceHas(QStringLiteral("/send/2/color/lut/R"), {{0, 0}, {1, 1}}));
    QTest::mouseRelease(plot(), Qt::LeftButton, {}, point + QPoint(6, 2));
    EXPECT_EQ(editor->state().curves.channel(CurveChannel::G).validPoints().size(), 2u);
}

TEST_F(LutEditorTest, ADeviceReportDuringADragDoesNotMoveThePoint)
{
    place(1, kGrade);
    const QPoint from = at({0.5, 0.5});
    const QPoint to = at({0.55, 0.8});
    QTest::mousePress(plot(), Qt::LeftButton, {}, from);
    QTest::mouseMove(plot(), to);
    const QPointF dragged = curveAt(to);

    device.report(kR, {0.0, 0.0, 0.25, 0.75, 1.0, 1.0});
    ASSERT_TRUE(roundTrip(network, registry)); // the report has been handled
    EXPECT_EQ(editor->state().curves.channel(CurveChannel::R)[2], dragged);
    EXPECT_EQ(editor->state().curves.selected(), 2);

    QTest::mouseRelease(plot(), Qt::LeftButton, {}, to);
    device.report(kR, {0.0, 0.0, 0.25, 0.75, 1.0, 1.0});
    ASSERT_TRUE(waitUntil([&] { return editor->state().curves.channel(CurveChannel::R)[1] == QPointF(0.25, 0.75); }))
        << "after the drag a report is taken";
}

TEST_F(LutEditorTest, GradeFlagsStopTheShadowsJustBelowTheMidtones)
{
    place(1, kGrade);
    const LutPlotGeometry g = plot()->plotGeometry();
    const int strip = int(g.height) - 8;
    QTest::mousePress(plot(), Qt::LeftButton, {}, QPoint(int(20 + 0.25 * g.plotWidth()), strip));
    EXPECT_EQ(editor->state().gradeHandle, GradeHandle::shadowCenter);
    QTest::mouseMove(plot(), QPoint(int(20 + 0.95 * g.plotWidth()), strip));
    QTest::mouseRelease(plot(), Qt::LeftButton, {}, QPoint(int(20 + 0.95 * g.plotWidth()), strip));
    ASSERT_TRUE(waitUntil([&] {
        const auto level = device.value(kGrade + "/shadows/level");
        return level && std::abs(level->front().toDouble() - 0.74) < 1e-6;
    }));
    EXPECT_TRUE(device.value(kGrade + "/shadows/blend")) << "the blend goes with the level";
    EXPECT_FALSE(editor->state().gradeHandle);
    EXPECT_EQ(editor->state().curves.channel(CurveChannel::Y).validPoints().size(), 2u) << "no point was added";
}

// Tapping R while linked only flashes the link button; unlinked, R becomes current and is sent alone.
TEST_F(LutEditorTest, TopRowHintsUnlinksAndResets)
{
    place(1, kGrade);
    LutTopRow *row = editor->topRow();
    QTest::mouseClick(row->channelButton(CurveChannel::R), Qt::LeftButton);
    EXPECT_TRUE(editor->isLinkHintOn());
    EXPECT_TRUE(row->linkButton()->isHighlighted());
    EXPECT_EQ(editor->state().curves.current(), CurveChannel::Y);
    ASSERT_TRUE(waitUntil([&] { return !row->linkButton()->isHighlighted(); }));

    QTest::mouseClick(row->linkButton(), Qt::LeftButton);
    QTest::mouseClick(row->channelButton(CurveChannel::R), Qt::LeftButton);
    EXPECT_EQ(editor->state().curves.current(), CurveChannel::R);
    EXPECT_TRUE(row->channelButton(CurveChannel::R)->isSelected());
    const QPoint point = at({0.4, 0.2});
    QTest::mouseClick(plot(), Qt::LeftButton, {}, point);
    ASSERT_TRUE(deviceHas(kR, {{0, 0}, curveAt(point), {1, 1}}));
    EXPECT_TRUE(deviceHas(kG, {{0, 0}, {1, 1}}));

    QTest::mouseClick(row->resetButton(), Qt::LeftButton);
    EXPECT_TRUE(deviceHas(kR, {{0, 0}, {1, 1}}));
}

TEST_F(LutEditorTest, EveryListenerIsRemovedWhenTheEditorIsDeleted)
{
    place(1, kGrade);
    QStringList addresses{QStringLiteral("/send/1/color/lut"), kR, kG, kB, QStringLiteral("/send/1/color/lut/Y"),
                          kEnable, kBand, kZebra};
    for (const char *leaf : {"/shadows/level", "/shadows/blend", "/midtones/level", "/midtones/blend"})
        addresses << kGrade + leaf;
    for (const QString &a : addresses) {
        ASSERT_NE(registry.param(a), nullptr) << qPrintable(a);
        EXPECT_EQ(registry.param(a)->listenerCount(), 1) << qPrintable(a);
    }

    QTest::mousePress(plot(), Qt::LeftButton, {}, at({0.5, 0.5})); // a long press on its way
    ASSERT_TRUE(plot()->isLongPressPending());
    delete outer;
    for (const QString &a : addresses)
        EXPECT_EQ(registry.param(a)->listenerCount(), 0) << qPrintable(a);
    spin(3 * timing.longPress); // the long press would have fired by now
    device.report(kR, {0.0, 0.0, 1.0, 1.0});
    EXPECT_TRUE(roundTrip(network, registry));
}

TEST_F(LutEditorTest, PresetsAreChosenByPressingMovingAndReleasing)
{
    place(1, kGrade);
    PresetDragButton *arrow = editor->presetButton();
    const QPoint press(arrow->width() / 2, arrow->height() / 2);

    // Released away from the list: it closes and nothing happens.
    QTest::mousePress(arrow, Qt::LeftButton, {}, press);
    ASSERT_NE(arrow->popup(), nullptr);
    EXPECT_EQ(arrow->popup()->size(), QSize(116, 120));
    QTest::mouseMove(arrow, press + QPoint(-300, 0));
    QTest::mouseRelease(arrow, Qt::LeftButton, {}, press + QPoint(-300, 0));
    EXPECT_EQ(arrow->popup(), nullptr);
    EXPECT_FALSE(editor->state().poster.enabled());

    QTest::mousePress(arrow, Qt::LeftButton, {}, press);
    PosterPresetPopup *popup = arrow->popup();
    const QPoint row0 = arrow->mapFromGlobal(popup->mapToGlobal(QPoint(40, 15)));
    QTest::mouseMove(arrow, row0);
    EXPECT_EQ(popup->highlighted(), 0);
    QTest::mouseRelease(arrow, Qt::LeftButton, {}, row0);

    EXPECT_TRUE(editor->state().poster.enabled());
    EXPECT_TRUE(editor->posterizeButton()->isOn());
    ASSERT_EQ(editor->state().thresholds().size(), 5u) << "Gray 6";
    ASSERT_TRUE(waitUntil([&] { return device.value(kEnable) == OscArgs{1}; }));
    EXPECT_EQ(poster->band(1).colour, 0x333333);
    EXPECT_EQ(poster->band(15).colour, 0xFFFFFF);
    EXPECT_EQ(poster->threshold(0), 43); // 1/6 of 255, rounded
    EXPECT_EQ(poster->threshold(5), 255);
}

TEST_F(LutEditorTest, TheRegionDialogStylesItsRegionOnTheDevice)
{
    place(1, kGrade);
    QTest::mouseClick(editor->posterizeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return device.value(kEnable) == OscArgs{1}; }));
    QTest::mouseClick(plot(), Qt::LeftButton, {}, at({0.4, 0.4})); // a point: two regions
    ASSERT_TRUE(waitUntil([&] { return poster->threshold(0) != 255; })) << "pushed at the end of the drag";

    const QRectF column = plot()->plotGeometry().posterColumn();
    QTest::mouseClick(plot(), Qt::LeftButton, {}, QPoint(int(column.center().x()), int(column.top()) + 10));
    RegionDialog *dialog = editor->regionDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Region 2"));
    EXPECT_EQ(editor->state().poster.editedRegion(), 1);

    // A colour from the picker's wheel.
    QTest::mouseClick(dialog->picker()->wheel(), Qt::LeftButton, {}, QPoint(130, 60));
    const Rgb8 picked(dialog->picker()->currentColor());
    const int rgb = picked.r8() << 16 | picked.g8() << 8 | picked.b8();
    ASSERT_TRUE(waitUntil([&] { return poster->band(1).colour == rgb; }));
    EXPECT_EQ(poster->band(0).colour, 0x000000) << "only its own region";

    // Width and Repeat cannot be turned while the pattern is solid.
    EXPECT_FALSE(dialog->zebraKnobsActive());
    RotaryKnob *width = dialog->widthKnob();
    auto turn = [&](RotaryKnob *knob) {
        const QPoint c(knob->width() / 2, knob->width() / 2);
        QTest::mousePress(knob, Qt::LeftButton, {}, c);
        QTest::mouseMove(knob, c + QPoint(20, 0));
        QTest::mouseMove(knob, c + QPoint(100, 0));
        QTest::mouseRelease(knob, Qt::LeftButton, {}, c + QPoint(100, 0));
    };
    turn(width);
    EXPECT_EQ(editor->state().poster.zebraWidth(), 2);

    NeumorphicDropdown *pattern = dialog->pattern();
    QTest::mouseClick(pattern, Qt::LeftButton, {}, pattern->buttonRect().center().toPoint());
    DropdownMenu *menu = pattern->menu();
    ASSERT_NE(menu, nullptr);
    const int vertical = 4; // "Zebra |"
    ASSERT_EQ(pattern->itemText(vertical), QStringLiteral("Zebra |"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->itemRect(vertical).center().toPoint());
    ASSERT_TRUE(waitUntil([&] { return poster->band(1).type == poster_pattern::kZebraVertical; }));
    EXPECT_TRUE(dialog->zebraKnobsActive());

    turn(width);
    EXPECT_EQ(editor->state().poster.zebraWidth(), 6); // 2 + 100 px of a 400 px sweep over 0..15
    ASSERT_TRUE(waitUntil([&] { return device.value(kZebra) == (OscArgs{6, 10}); }));

    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return editor->regionDialog() == nullptr; }));
    EXPECT_FALSE(editor->state().poster.editedRegion());
}

// The device echoes every value back to its sender, and a slow link may deliver the echo of an older
// send after a newer edit. Taken as a report, it would undo the edit, and a drag started before the
// newer echo arrives would then send the old curve back to the device. A peer plays the device here
// so that the echoes can be put in that order.
TEST(LutEditorEchoes, TheEchoOfAnOlderSendDoesNotUndoANewerEdit)
{
    OscRegistry registry;
    RawPeer peer;
    Network network(registry);
    runTask(network.connect(QStringLiteral("127.0.0.1"), peer.port()));
    ASSERT_TRUE(waitUntil([&] { return !peer.to(QStringLiteral("/sync")).empty(); }));
    peer.reply(QStringLiteral("/ack"));
    ASSERT_TRUE(waitUntil([&] { return network.isConnected(); }));
    auto handled = [&, marks = 0]() mutable { // returns once what the peer sent before is handled
        registry.registerAddress(QStringLiteral("/later"));
        const OscArgs mark{++marks};
        peer.reply(QStringLiteral("/later"), mark);
        return waitUntil([&] { return registry.param(QStringLiteral("/later"))->value == mark; });
    };
    auto echo = [&](const OscArgs &curve) {
        for (const QString &address : {kR, kG, kB})
            peer.reply(address, curve);
    };

    QWidget host;
    provideBindingContext(&host, {&registry, &network});
    new QVBoxLayout(&host);
    auto *editor = new LUTEditor(16, kGrade);
    host.layout()->addWidget(new OscPathSegment(QStringLiteral("send/1"), new OscPathSegment(QStringLiteral("color/lut"), editor)));
    host.resize(600, 400);
    host.show();
    ASSERT_TRUE(waitUntil([&] { return peer.to(kR).size() == 1; })) << "the start's curves";
    LutPlot *plot = editor->plot();
    const QPoint point = plot->plotGeometry().toPixel({0.5, 0.3}).toPoint();
    QTest::mouseClick(plot, Qt::LeftButton, {}, point);
    ASSERT_TRUE(waitUntil([&] { return peer.to(kR).size() == 2; })) << "the edit's curves";
    const QPointF added = plot->plotGeometry().toCurve(point);

    echo({0.0, 0.0, 1.0, 1.0}); // the start's echo, late
    ASSERT_TRUE(handled());
    EXPECT_EQ(editor->state().curves.channel(CurveChannel::Y).validPoints().size(), 3u) << "the edit stands";

    echo({0.0, 0.0, added.x(), added.y(), 1.0, 1.0});
    ASSERT_TRUE(handled());
    EXPECT_EQ(editor->state().curves.channel(CurveChannel::Y).validPoints().size(), 3u);

    echo({0.0, 0.0, 1.0, 1.0}); // not an echo any more: another controller reset the curves
    ASSERT_TRUE(handled());
    EXPECT_EQ(editor->state().curves.channel(CurveChannel::Y).validPoints().size(), 2u);
}
