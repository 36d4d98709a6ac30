// Undo and redo through real input against the simulated device: a knob drag, a typed entry, a
// linked pair and a curve drag are one step each; Ctrl+Z puts the device's value back and every
// view bound to it follows; a text field keeps Ctrl+Z for its own text; the history jumps back
// several steps at once.

#include "app/binding/bound_fixture.h"
#include "binding/bound_knob_table.h"
#include "binding/gesture_tracker.h"
#include "binding/osc_path_segment.h"
#include "binding/osc_rotary_knob.h"
#include "binding/osc_text_field.h"
#include "colour/lut_editor.h"
#include "colour/lut_plot.h"
#include "controls/knob/knob_editor.h"
#include "controls/knob/rotary_knob.h"
#include "registry/parameter_diff.h"
#include "sends/linkable_knob_pair.h"
#include "sends/shape_knob_tables.h"
#include "shell/app_alert.h"
#include "undo/undo_history_popup.h"
#include "undo/undo_journal.h"
#include "undo/undo_keys.h"
#include "undo/undo_text.h"

#include <QListWidget>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kGain = QStringLiteral("/send/1/gain");

// A fixture with a connected link and the journal in the host's binding context, so every control
// placed under host records its sends as undo steps.
class UndoGesturesTest : public BoundFixture {
protected:
    void SetUp() override
    {
        BoundFixture::SetUp();
        // The link is connected before the context is provided, so controls placed later find a
        // live network.
        connectLink();
        provideBindingContext(&host, {&registry, &context.network(), &journal});
        host.resize(720, 520);
    }

    OscRotaryKnob *gainKnob()
    {
        RotaryKnobProps props;
        props.label = QStringLiteral("Gain");
        auto *knob = new OscRotaryKnob(props);
        knob->setUserDragHold(0);
        // The path segments give the knob the address kGain; two calls give two knobs bound to one
        // parameter.
        return place(knob, {"send/1", "gain"});
    }

    // The device and the controller agree on a value before the test changes it.
    void known(const QString &address, const OscArgs &args)
    {
        // The device and the registry get the same value, so bound controls show it without
        // waiting for a report from the device.
        device.setValue(address, args);
        registry.registerAddress(address);
        registry.dispatch(address, args);
    }

    static void drag(QWidget *w, QPoint from, QPoint by)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        // Eight moves, not one jump: with by = (80, 0), step 4 is at from + (40, 0), so the drag
        // sends intermediate values that must still fold into one step.
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(w, from + by * step / 8);
        QTest::mouseRelease(w, Qt::LeftButton, {}, from + by);
        settleEventLoop(); // the step closes at the end of the release's turn
    }

    // A parameter the device has never held reads as 0.
    double deviceNumber(const QString &address) { return device.value(address).value_or(OscArgs{0}).value(0).toDouble(); }
    bool deviceReaches(const QString &address, double value)
    {
        // Polls until the device holds the value to within 1e-4.
        return waitUntil([&] { return std::abs(deviceNumber(address) - value) < 1e-4; });
    }

    void pressKeys(QKeyCombination keys)
    {
        // The window must be active before a key click, or there may be no focus widget to receive
        // it.
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        // Keys go to the focused widget, so a text field with focus gets the first chance at
        // Ctrl+Z.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &host, keys.key(), keys.keyboardModifiers());
    }

    // Members are initialised in declaration order, so the journal reference is bound before
    // gestures and keys use it.
    UndoJournal &journal = context.journal();
    GestureTracker gestures{journal};
    // Parented to host, so host deletes it.
    UndoKeys *keys = new UndoKeys(journal, &host);
};

} // namespace

TEST_F(UndoGesturesTest, AKnobDragIsOneStepThatCtrlZTakesBackOnTheDeviceAndInEveryView)
{
    OscRotaryKnob *knob = gainKnob();
    OscRotaryKnob *other = gainKnob();
    known(kGain, {0.3});
    ASSERT_DOUBLE_EQ(other->value(), 0.3);

    // Dragging 80 pixels to the right from the centre; the test only needs the value to rise past
    // 0.35.
    drag(knob->knob(), knob->knob()->rect().center(), QPoint(80, 0));
    const double dragged = knob->value();
    ASSERT_GT(dragged, 0.35);
    ASSERT_TRUE(deviceReaches(kGain, dragged));
    ASSERT_TRUE(roundTrip(context.network(), registry)); // the device's echoes of the drag are all in
    ASSERT_EQ(journal.steps().size(), 1u) << "the values sent during the drag are not steps of their own";

    pressKeys(Qt::CTRL | Qt::Key_Z);
    EXPECT_TRUE(deviceReaches(kGain, 0.3));
    EXPECT_TRUE(waitUntil([&] { return std::abs(knob->value() - 0.3) < 1e-6 && std::abs(other->value() - 0.3) < 1e-6; }));
    // The alert gives the old and the new value with two decimals: a drag to 0.4567 reads "Undo:
    // Send 1 Gain 0.30 → 0.46".
    EXPECT_EQ(visibleAppAlertText(&host), QStringLiteral("Undo: Send 1 Gain 0.30 → %1").arg(dragged, 0, 'f', 2));

    // Ctrl+Shift+Z redoes the step, and the second knob follows again.
    pressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_TRUE(deviceReaches(kGain, dragged));
    EXPECT_TRUE(waitUntil([&] { return std::abs(other->value() - dragged) < 1e-6; }));
}

TEST_F(UndoGesturesTest, ATypedKnobEntryIsOneStep)
{
    OscRotaryKnob *knob = gainKnob();
    known(kGain, {0.3});
    // The double-click opens the knob's text editor; selectAll makes the typed text replace the
    // shown value instead of adding to it.
    QTest::mouseDClick(knob->knob(), Qt::LeftButton, {}, knob->knob()->rect().center());
    ASSERT_TRUE(knob->knob()->editor());
    knob->knob()->editor()->selectAll();
    QTest::keyClicks(knob->knob()->editor(), "0.8");
    QTest::keyClick(knob->knob()->editor(), Qt::Key_Return);
    // Lets the turn of the Return key end so its step is closed before the journal is read.
    settleEventLoop();
    ASSERT_TRUE(deviceReaches(kGain, 0.8));
    ASSERT_EQ(journal.steps().size(), 1u);
    EXPECT_EQ(undo_text::describe(journal.steps().back()), "Send 1 Gain 0.30 → 0.80");
}

TEST_F(UndoGesturesTest, ALinkedPairChangeIsOneStepHoldingBothAddresses)
{
    auto *pair = place(new LinkableKnobPair(shape_knobs::scaleX(), shape_knobs::scaleY(), true, true), {"send/1"});
    const QString x = QStringLiteral("/send/1/shape/scale/x");
    const QString y = QStringLiteral("/send/1/shape/scale/y");
    known(x, {1.0});
    known(y, {1.0});
    QWidget *knobX = pair->knobX()->knob();
    drag(knobX, knobX->rect().center(), QPoint(80, 0));
    // Y is read after dragging X, so its rise shows the link carried the change.
    const double linked = pair->knobY()->value();
    ASSERT_GT(linked, 1.05);
    ASSERT_TRUE(deviceReaches(y, linked));
    ASSERT_EQ(journal.steps().size(), 1u);
    // One change for each address, both inside the single step.
    EXPECT_EQ(journal.steps().back().changes.size(), 2u);

    // undo() is called directly; applied says the step was put back.
    EXPECT_TRUE(journal.undo().applied);
    EXPECT_TRUE(deviceReaches(x, 1.0));
    EXPECT_TRUE(deviceReaches(y, 1.0));
}

TEST_F(UndoGesturesTest, ACurveDragIsOneStepAndUndoPutsTheCurvesBack)
{
    auto *editor = place(new LUTEditor(16, {}), {"send/2", "color/lut"});
    const QString r = QStringLiteral("/send/2/color/lut/R");
    // Waits for the curves the editor sends when it appears, then lets that turn finish so nothing
    // of it arrives after the clear.
    ASSERT_TRUE(waitUntil([&] { return device.value(r).has_value(); }));
    settleEventLoop();
    journal.clear(); // what the editor put on the device when it appeared
    const OscArgs identity = *device.value(r);

    LutPlot *plot = editor->plot();
    // The press starts at the plot point (0.5, 0.5) mapped to pixels.
    const QPoint from = plot->plotGeometry().toPixel({0.5, 0.5}).toPoint();
    drag(plot, from, QPoint(-30, -40));
    ASSERT_TRUE(waitUntil([&] { return device.value(r) != identity; }));
    ASSERT_EQ(journal.steps().size(), 1u);
    EXPECT_GE(journal.steps().back().changes.size(), 3u) << "red, green and blue move together";

    EXPECT_TRUE(journal.undo().applied);
    EXPECT_TRUE(waitUntil([&] { return parameter_diff::sameArgs(device.value(r).value_or(OscArgs{}), identity); }));
}

TEST_F(UndoGesturesTest, ATextFieldWithTheFocusKeepsCtrlZForItsText)
{
    auto *field = place(new OscTextField, {"send/1", "text", "0", "content"});
    known("/send/1/text/0/content", {""});
    known(kGain, {0.3});
    // Records a step from 0.3 to 0.5 without any widget and puts 0.5 into the registry, so one
    // step is applied before the typing.
    journal.recordSend(kGain, {0.5});
    registry.dispatchLocal(kGain, {0.5});
    settleEventLoop();
    ASSERT_EQ(journal.applied(), 1);

    field->setFocus();
    QTest::keyClicks(field, "Hi");
    ASSERT_TRUE(waitUntil([&] { return device.value("/send/1/text/0/content") == OscArgs{"Hi"}; }));
    settleEventLoop();
    const int applied = journal.applied();
    ASSERT_GT(applied, 1) << "what is typed reaches the device and is a change too";
    // With the field focused, Ctrl+Z goes to the field, so the gain keeps 0.5.
    pressKeys(Qt::CTRL | Qt::Key_Z);
    settleEventLoop();
    EXPECT_TRUE(parameter_diff::sameArgs(registry.param(kGain)->value, {0.5})) << "the field's own undo, not the journal's";
    // At least, not equal: the field's own undo changes its text, which can reach the device and
    // be recorded as one more step.
    EXPECT_GE(journal.applied(), applied);

    // With focus back on host, UndoKeys gets Ctrl+Z and the journal moves back exactly one step.
    host.setFocus();
    const int before = journal.applied();
    pressKeys(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(journal.applied(), before - 1);
}

TEST_F(UndoGesturesTest, TheHistoryGoesBackSeveralStepsAtOnce)
{
    known(kGain, {0.1});
    // Three separate steps, 0.1 → 0.2 → 0.3 → 0.4; settling after each keeps them from folding
    // into one.
    for (double v : {0.2, 0.3, 0.4}) {
        journal.recordSend(kGain, {v});
        registry.dispatchLocal(kGain, {v});
        settleEventLoop();
    }
    auto *popup = new UndoHistoryPopup(journal, &host);
    ASSERT_EQ(popup->list()->count(), 4) << "three steps and the state before them";
    // The newest step comes first in the list.
    EXPECT_TRUE(popup->list()->item(0)->text().contains("0.30 → 0.40"));
    // Choosing row 3 undoes all three steps at once, so applied goes from 3 to 0 and the alert
    // counts three.
    popup->choose(3); // before every step
    EXPECT_EQ(journal.applied(), 0);
    EXPECT_EQ(visibleAppAlertText(&host), "Undo: 3 steps");
    EXPECT_TRUE(deviceReaches(kGain, 0.1));
    // The marked row is the state now in force.
    EXPECT_TRUE(popup->list()->item(3)->text().startsWith("●"));
    popup->close();
}
