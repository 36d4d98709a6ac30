// The rotary knob under real pointer and key events in a shown window: drag, snapping, typed entry,
// long press, pin and the drag overlay.

#include "controls/knob/drag_bar.h"
#include "controls/knob/knob_copy_strip.h"
#include "controls/knob/knob_drag_overlay.h"
#include "controls/knob/knob_editor.h"
#include "controls/knob/knob_overlay_copy.h"
#include "controls/knob/knob_noise.h"
#include "controls/knob/rotary_knob.h"
#include "knob_props.h"
#include "shell/app_alert.h"
#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A shown, active window holding one knob, with every report of the knob collected.
struct KnobWindow {
    // The window must be active before tests check editor focus, hence the wait. The knob is
    // parented to the window, which owns and deletes it. Every `changed` emission is appended to
    // `reports` in order.
    explicit KnobWindow(RotaryKnobProps props, QPoint at = {100, 100}, QSize size = {800, 600})
    {
        window.resize(size);
        knob = new RotaryKnob(std::move(props), &window);
        knob->move(at);
        knob->resize(knob->sizeHint());
        QObject::connect(knob, &RotaryKnob::changed, [this](double v) { reports.push_back(v); });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    std::vector<double> reports; // outlives the window: closing it may still commit an edit
    // Members are destroyed in reverse order of declaration, so `window` must stay declared after
    // `reports`.
    QWidget window;
    RotaryKnob *knob = nullptr;
};

// Moves carry no button but report the left button held, and a release carries the left button
// with none held. `sendEvent` delivers synchronously, so the knob's state can be checked right
// after each call.
void mouse(QWidget *w, QEvent::Type type, QPointF local, Qt::KeyboardModifiers modifiers = {})
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, w->mapToGlobal(local), button, held, modifiers);
    QApplication::sendEvent(w, &event);
}

const QPointF kGrip(5, 5); // on the knob, away from the read-out

void press(QWidget *w, QPointF at = kGrip) { mouse(w, QEvent::MouseButtonPress, at); }
// `dx` is measured from `kGrip`, not from the previous move: `moveBy(200)` then `moveBy(400)`
// means 400 px of total travel.
void moveBy(QWidget *w, double dx, Qt::KeyboardModifiers modifiers = {}, double dy = 0)
{
    mouse(w, QEvent::MouseMove, kGrip + QPointF(dx, dy), modifiers);
}
// Pass the same offset as the last move, or the release itself adds travel.
void release(QWidget *w, double dx = 0) { mouse(w, QEvent::MouseButtonRelease, kGrip + QPointF(dx, 0)); }

// Pixels of drag that turn a 0..360 knob by the given angle (whole pixels for multiples of 9 degrees).
double pxFor(double degrees) { return degrees / 360 * 400; }

void clickReadOut(RotaryKnob *knob) { QTest::mouseClick(knob, Qt::LeftButton, {}, knob->readOutRect().center().toPoint()); }

// The `ASSERT` returns only from this helper, so callers that go on still need the editor to
// exist. `selectAll` makes the typed text replace the shown value rather than append to it.
void typeAndCommit(RotaryKnob *knob, const QString &text)
{
    ASSERT_TRUE(knob->editor());
    knob->editor()->selectAll();
    QTest::keyClicks(knob->editor(), text);
    QTest::keyClick(knob->editor(), Qt::Key_Return);
}

RotaryKnobProps angleKnob(double value = 0)
{
    RotaryKnobProps props = knobProps(0, 360, value, QStringLiteral("%.1f"));
    props.label = QStringLiteral("Angle");
    return props;
}

} // namespace

// 200 px gives 180, so 400 px covers the whole 0..360 range. 520 px clamps at 360, and the clamped
// move still reports 360 a second time.
TEST(RotaryKnob, DragOf400PxSweepsTheRangeAndGoesNoFurther)
{
    KnobWindow w(angleKnob());
    press(w.knob);
    EXPECT_EQ(w.knob->state(), KnobState::armed);
    moveBy(w.knob, 200);
    EXPECT_EQ(w.knob->state(), KnobState::dragging);
    EXPECT_DOUBLE_EQ(w.knob->value(), 180);
    EXPECT_TRUE(w.knob->dragOverlay());
    moveBy(w.knob, 400);
    EXPECT_DOUBLE_EQ(w.knob->value(), 360);
    moveBy(w.knob, 520);
    EXPECT_DOUBLE_EQ(w.knob->value(), 360);
    EXPECT_EQ(w.knob->readOut(), "360.0");
    EXPECT_EQ(w.reports, (std::vector<double>{180, 360, 360})) << "every move of a drag reports";
    release(w.knob, 520);
    EXPECT_EQ(w.knob->state(), KnobState::idle);
    EXPECT_FALSE(w.knob->dragOverlay()) << "removed at pan end when not pinned";

    // Relative: a new drag starts from the current value, wherever the pointer goes down.
    press(w.knob);
    // -40 px is -36 degrees from the 360 the new drag starts at, giving 324.
    moveBy(w.knob, -40);
    EXPECT_DOUBLE_EQ(w.knob->value(), 324);
    release(w.knob, -40);
}

// Offsets of 3, -3 and 2.5 px all stay armed, so a drag starts only beyond 3 px of horizontal
// travel. The 80 px vertical move is ignored.
TEST(RotaryKnob, PanWithinThreePixelsChangesNothingAndShowsNoOverlay)
{
    KnobWindow w(angleKnob(90));
    press(w.knob);
    for (double dx : {3.0, -3.0, 2.5})
        moveBy(w.knob, dx);
    moveBy(w.knob, 0, {}, 80); // vertical travel does not count
    EXPECT_EQ(w.knob->state(), KnobState::armed);
    EXPECT_FALSE(w.knob->dragOverlay());
    release(w.knob, 2.5);
    EXPECT_EQ(w.knob->state(), KnobState::idle);
    EXPECT_DOUBLE_EQ(w.knob->value(), 90);
    EXPECT_TRUE(w.reports.empty());
    EXPECT_FALSE(w.knob->isEditing()) << "a tap off the read-out does not start typing";
}

// With `dragSpan` 360, the move to 95 px lands within 7.2 of 90 and is captured. 100 is 10 away
// and held, and 101 is 11 away, beyond 10.8, and released.
TEST(RotaryKnob, SnapPointCapturesHoldsAndReleasesUnlessControlIsHeld)
{
    RotaryKnobProps props = angleKnob();
    props.snapConfig = snapAt({0, 90, 180, 270, 360}, 7.2);
    props.dragSpan = 360; // one degree per pixel: pointer positions are whole pixels
    KnobWindow w(props);
    press(w.knob);
    moveBy(w.knob, 95);
    EXPECT_DOUBLE_EQ(w.knob->value(), 90);
    EXPECT_TRUE(w.knob->isSnapCaptured());
    EXPECT_TRUE(w.knob->look(false).accent) << "the read-out turns amber while held at a snap point";
    moveBy(w.knob, 100);
    EXPECT_DOUBLE_EQ(w.knob->value(), 90);
    moveBy(w.knob, 101);
    EXPECT_NEAR(w.knob->value(), 101, 1e-9);
    EXPECT_FALSE(w.knob->isSnapCaptured());
    EXPECT_FALSE(w.knob->look(false).accent);
    release(w.knob, 101);

    // Each move is measured from the value this drag starts at (101), so the unsnapped result
    // equals the target exactly.
    const double start = w.knob->value();
    press(w.knob);
    for (double target : {95.0, 90.0, 181.0}) {
        moveBy(w.knob, target - start, Qt::ControlModifier);
        EXPECT_NEAR(w.knob->value(), target, 1e-9);
        EXPECT_FALSE(w.knob->isSnapCaptured());
    }
    release(w.knob);
}

// The editor opens holding `"5.0"` with the cursor at its end (3). Its maximum length is 5: 3
// digits, a point and 1 decimal. 999 is clamped to 360 and reported once.
TEST(RotaryKnob, TypedNumberIsClampedAndNonNumbersLeaveTheValue)
{
    KnobWindow w(angleKnob(5));
    clickReadOut(w.knob);
    ASSERT_TRUE(w.knob->isEditing());
    KnobEditor *editor = w.knob->editor();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->text(), "5.0") << "the editor starts without the zero padding";
    EXPECT_EQ(editor->cursorPosition(), 3);
    EXPECT_EQ(editor->maxLength(), 5);
    typeAndCommit(w.knob, "999");
    EXPECT_FALSE(w.knob->isEditing());
    EXPECT_DOUBLE_EQ(w.knob->value(), 360);
    EXPECT_EQ(w.reports, std::vector<double>{360});
    EXPECT_EQ(w.knob->readOut(), "360.0");

    // Both texts fail to parse, so the editor closes without changing the value or adding a
    // report.
    for (const QString &typed : {QStringLiteral("-"), QStringLiteral("1.2.3")}) {
        clickReadOut(w.knob);
        typeAndCommit(w.knob, typed);
        EXPECT_FALSE(w.knob->isEditing()) << typed.toStdString();
        EXPECT_DOUBLE_EQ(w.knob->value(), 360) << typed.toStdString();
    }
    EXPECT_EQ(w.reports.size(), 1u);

    clickReadOut(w.knob);
    editor->selectAll();
    QTest::keyClicks(editor, "a1x2");
    EXPECT_EQ(editor->text(), "12") << "only digits, point and signs are taken";
    // Focus moving elsewhere commits.
    auto *other = new QLineEdit(&w.window);
    other->show();
    other->setFocus();
    // Focus moves through the event loop, so the commit is awaited rather than checked at once.
    ASSERT_TRUE(waitUntil([&] { return !w.knob->isEditing(); }));
    EXPECT_DOUBLE_EQ(w.knob->value(), 12);
}

// The filter sees Escape presses that reach the knob or the window without blocking them. A count
// of 0 shows the editor swallowed the key.
TEST(RotaryKnob, EscapeCancelsWithoutReportingAndIsConsumed)
{
    KnobWindow w(angleKnob(45));
    int escapesSeenOutside = 0;
    struct EscapeCounter : QObject {
        int *count;
        explicit EscapeCounter(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                ++*count;
            return false;
        }
    } counter(&escapesSeenOutside);
    w.knob->installEventFilter(&counter);
    w.window.installEventFilter(&counter);

    clickReadOut(w.knob);
    w.knob->editor()->selectAll();
    QTest::keyClicks(w.knob->editor(), "123");
    QTest::keyClick(w.knob->editor(), Qt::Key_Escape);
    EXPECT_FALSE(w.knob->isEditing());
    EXPECT_FALSE(w.knob->editor()->isVisible());
    EXPECT_DOUBLE_EQ(w.knob->value(), 45);
    // Cancelling restores the padded read-out of the unchanged value.
    EXPECT_EQ(w.knob->readOut(), "045.0");
    EXPECT_TRUE(w.reports.empty());
    EXPECT_EQ(escapesSeenOutside, 0);
}

TEST(RotaryKnob, LongPressRestoresTheDefaultUnlessThereIsNoneOrItBecomesADrag)
{
    RotaryKnobProps props = angleKnob(20);
    props.defaultValue = 180;
    props.integer = true;
    KnobWindow w(props);
    // A short long-press time keeps the wait below brief while the order of events stays the same.
    constexpr int kLongPressMs = 20;
    w.knob->setLongPressMs(kLongPressMs);
    press(w.knob);
    // The default is set by the timer while the button is still down, so the report is awaited
    // before release.
    ASSERT_TRUE(waitUntil([&] { return !w.reports.empty(); }));
    EXPECT_DOUBLE_EQ(w.knob->value(), 180);
    release(w.knob);
    EXPECT_EQ(w.reports, std::vector<double>{180});

    press(w.knob);
    // Moves from 180, the default just restored, down by 90 degrees.
    moveBy(w.knob, -pxFor(90));
    spin(std::chrono::milliseconds(3 * kLongPressMs)); // the long press would have fired by now
    release(w.knob, -pxFor(90));
    EXPECT_DOUBLE_EQ(w.knob->value(), 90) << "a drag cancels the long press";

    props.defaultValue.reset();
    props.value = 30;
    // The new value 30 differs from the last one given, so the knob takes it over.
    w.knob->setProps(props);
    w.reports.clear();
    press(w.knob);
    spin(std::chrono::milliseconds(3 * kLongPressMs)); // the long press would have fired by now
    release(w.knob);
    EXPECT_DOUBLE_EQ(w.knob->value(), 30);
    EXPECT_TRUE(w.reports.empty());
}

TEST(RotaryKnob, ReadOutPadsWithDimmedZerosAndIntegerKnobsDropDecimals)
{
    RotaryKnob knob(knobProps(-100, 100, -5, QStringLiteral("%.0f")));
    EXPECT_EQ(knob.readOut(), "-005");
    EXPECT_EQ(knob.look(false).dimmed, (knob_format::DimmedSpan{1, 2}));
    knob.setProps(knobProps(-100, 100, 0, QStringLiteral("%.0f")));
    EXPECT_EQ(knob.readOut(), "000");
    EXPECT_EQ(knob.look(false).dimmed, (knob_format::DimmedSpan{0, 2}));

    // Integer knobs round on construction, 42.6 to 43, and drop `%.2f`'s decimals from the
    // read-out. With an allowed list, 13 becomes the earlier of the equally near 12 and 14.
    RotaryKnobProps integerProps = knobProps(0, 100, 42.6, QStringLiteral("%.2f"));
    integerProps.integer = true;
    RotaryKnob integer(integerProps);
    EXPECT_DOUBLE_EQ(integer.value(), 43);
    EXPECT_EQ(integer.readOut(), "043");
    RotaryKnob plus(knobProps(0, 10, 5, QStringLiteral("%+.1f")));
    EXPECT_EQ(plus.readOut(), "+05.0");
    RotaryKnobProps allowedProps = knobProps(0, 20, 13);
    allowedProps.allowedValues = {10, 12, 14};
    RotaryKnob allowed(allowedProps);
    EXPECT_DOUBLE_EQ(allowed.value(), 12);
}

TEST(RotaryKnob, OwnerRebuildTakesOverOnlyADifferentValue)
{
    RotaryKnobProps props = angleKnob(0);
    KnobWindow w(props);
    press(w.knob);
    moveBy(w.knob, pxFor(90));
    // The owner gives the same value 0 it gave before, so the dragged 90 is kept and the drag goes
    // on.
    w.knob->setProps(props); // the owner rebuilds with the value it gave before
    EXPECT_DOUBLE_EQ(w.knob->value(), 90);
    moveBy(w.knob, pxFor(180));
    EXPECT_DOUBLE_EQ(w.knob->value(), 180);
    release(w.knob, pxFor(180));
    // 500 differs from what was given before, so it is taken over, clamped to 360 and not
    // reported.
    props.value = 500;
    w.knob->setProps(props);
    EXPECT_DOUBLE_EQ(w.knob->value(), 360);
    EXPECT_EQ(w.reports, (std::vector<double>{90, 180})) << "the owner's value is not reported back";
}

TEST(RotaryKnob, DoubleTapPinsTheOverlayWithTheEditorInItsCopy)
{
    RotaryKnobProps props = angleKnob(10);
    props.address = QStringLiteral("/send/1/shape/rotation");
    KnobWindow w(props);
    QTest::mouseDClick(w.knob, Qt::LeftButton, {}, kGrip.toPoint());
    ASSERT_TRUE(w.knob->isPinned());
    KnobDragOverlay *overlay = w.knob->dragOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(w.knob->isEditing());
    EXPECT_EQ(w.knob->editor()->parentWidget(), overlay->copy());
    EXPECT_TRUE(w.knob->editor()->hasFocus());
    EXPECT_TRUE(w.knob->look(false).showReadOut) << "the knob on the page keeps a plain read-out";
    // The copy sits exactly over the knob in window coordinates.
    EXPECT_EQ(overlay->copy()->geometry().translated(overlay->pos()), w.knob->geometry());

    // A drag while pinned keeps the overlay at pan end.
    mouse(overlay->copy(), QEvent::MouseButtonPress, kGrip);
    // 18 degrees of travel from 10 gives 28.
    mouse(overlay->copy(), QEvent::MouseMove, kGrip + QPointF(pxFor(18), 0));
    mouse(overlay->copy(), QEvent::MouseButtonRelease, kGrip + QPointF(pxFor(18), 0));
    EXPECT_DOUBLE_EQ(w.knob->value(), 28);
    EXPECT_TRUE(w.knob->dragOverlay());

    QTest::mouseDClick(overlay->copy(), Qt::LeftButton, {}, kGrip.toPoint());
    EXPECT_FALSE(w.knob->isPinned());
    EXPECT_FALSE(w.knob->dragOverlay());
    EXPECT_FALSE(w.knob->isEditing());
    // Unpinning moves the editor back into the knob itself.
    EXPECT_EQ(w.knob->editor()->parentWidget(), w.knob);

    // Committing a typed value while pinned releases the pin.
    QTest::mouseDClick(w.knob, Qt::LeftButton, {}, kGrip.toPoint());
    ASSERT_TRUE(w.knob->isPinned());
    typeAndCommit(w.knob, "45");
    EXPECT_DOUBLE_EQ(w.knob->value(), 45);
    EXPECT_FALSE(w.knob->isPinned());
    EXPECT_FALSE(w.knob->dragOverlay());
}

// The knob has no parent and is never shown. The drag still maps 100 px to 90 degrees, and no
// overlay appears.
TEST(RotaryKnob, WithoutAWindowTheDragStillWorks)
{
    RotaryKnob knob(angleKnob());
    knob.resize(knob.sizeHint());
    press(&knob);
    moveBy(&knob, 100);
    EXPECT_DOUBLE_EQ(knob.value(), 90);
    EXPECT_FALSE(knob.dragOverlay());
    release(&knob, 100);
}

TEST(RotaryKnob, RepaintsOnlyItselfAndOnlyWhenWhatItShowsChanges)
{
    QWidget window;
    window.resize(400, 200);
    RotaryKnobProps props = knobProps(0, 1, 0.5, QStringLiteral("%.1f"));
    auto *first = new RotaryKnob(props, &window);
    auto *second = new RotaryKnob(props, &window);
    second->move(100, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct PaintCounter : QObject {
        std::map<QObject *, int> counts;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++counts[o];
            return false;
        }
    } painted;
    first->installEventFilter(&painted);
    second->installEventFilter(&painted);
    // The grain texture arrives asynchronously and repaints the knob that asked for it; a slow
    // (sanitized, loaded) machine must not count that repaint against the value changes below.
    ASSERT_TRUE(waitUntil([] { return KnobNoise::instance().isReady(); }));
    // The window paints every dirty knob in one pass: once a repaint asked of one knob has come,
    // whatever else was pending has been painted too.
    auto waitForARepaintOf = [&](QWidget *knob) {
        // Clears the count, asks for a paint, and waits. Used as a barrier so that earlier pending
        // paints have been delivered.
        painted.counts[knob] = 0;
        knob->update();
        ASSERT_TRUE(waitUntil([&] { return painted.counts[knob] > 0; }));
    };
    waitForARepaintOf(first);
    waitForARepaintOf(second);
    painted.counts.clear();

    // After `setProps`, a repaint of the neighbour shows whether `first` was also painted in the
    // same pass.
    props.value = 0.501; // same visual step, same read-out: what a device report often brings
    first->setProps(props);
    waitForARepaintOf(second);
    EXPECT_EQ(painted.counts[first], 0) << "nothing it shows changed";
    props.format = QStringLiteral("%.3f");
    // A new format changes the read-out text, so exactly one repaint is expected.
    first->setProps(props);
    ASSERT_TRUE(waitUntil([&] { return painted.counts[first] > 0; }));
    EXPECT_EQ(painted.counts[first], 1);
    painted.counts.clear();

    props.value = 0.9;
    first->setProps(props);
    ASSERT_TRUE(waitUntil([&] { return painted.counts[first] > 0; }));
    EXPECT_EQ(painted.counts[first], 1);
    EXPECT_EQ(painted.counts[second], 0) << "a neighbour's value change does not repaint this knob";
}

TEST(KnobDragOverlay, BarGoesBelowTheControlOrAboveWhenThereIsNoRoom)
{
    struct Case {
        QRectF control;
        QSizeF window;
        QRectF bar;
        bool below;
    };
    // Bar 400×60, centred under the control 4 px below it. Control centre 330 minus 200 gives x
    // 130, and y is 100+80+4 = 184. Above: 500-4-60 = 436. The bar is kept 8 px inside each side
    // (x 8, or 800-8-400 = 392). In the last case there is no room below a 150 px window, and
    // 20-4-60 is clamped to 8.
    const Case cases[] = {
        {{300, 100, 60, 80}, {800, 600}, {130, 184, 400, 60}, true},
        {{300, 500, 60, 80}, {800, 600}, {130, 436, 400, 60}, false},
        {{10, 100, 60, 80}, {800, 600}, {8, 184, 400, 60}, true},     // kept off the left edge
        {{760, 100, 40, 60}, {800, 600}, {392, 164, 400, 60}, true},  // and off the right edge
        {{300, 20, 60, 80}, {800, 150}, {130, 8, 400, 60}, false},    // above, then clamped into the window
    };
    for (const Case &c : cases) {
        const auto g = KnobOverlayGeometry::compute(c.control, 60, c.window, true);
        EXPECT_EQ(g.bar, c.bar) << c.control.y();
        EXPECT_EQ(g.barBelow, c.below) << c.control.y();
        // The strip is 400×24 and sits 52 px below the bar's top when the bar is below, or 16 px
        // above it otherwise. With false as the last argument, no strip is laid out.
        EXPECT_EQ(g.strip, QRectF(c.bar.left(), c.bar.top() + (c.below ? 52 : -16), 400, 24));
    }
    EXPECT_TRUE(KnobOverlayGeometry::compute({300, 100, 60, 80}, 60, {800, 600}, false).strip.isEmpty());

    // No room below at y 530, so the bar goes to 530-4-60 = 466 with x clamped to 8. This knob has
    // no address and gets no strip.
    KnobWindow w(knobProps(0, 1, 0), QPoint(20, 530));
    press(w.knob);
    moveBy(w.knob, 10);
    KnobDragOverlay *overlay = w.knob->dragOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->bar()->mapTo(&w.window, QPoint()), QPoint(8, 530 - 4 - 60));
    EXPECT_FALSE(overlay->strip());
    EXPECT_TRUE(overlay->background()->isVisible());
    EXPECT_TRUE(overlay->background()->testAttribute(Qt::WA_TransparentForMouseEvents));
    release(w.knob, 10);
}

TEST(KnobDragOverlay, CopyStripPutsTheAddressOnTheClipboard)
{
    RotaryKnobProps props = angleKnob(10);
    props.address = QStringLiteral("/send/2/color/hue");
    KnobWindow w(props);
    QTest::mouseDClick(w.knob, Qt::LeftButton, {}, kGrip.toPoint());
    KnobDragOverlay *overlay = w.knob->dragOverlay();
    ASSERT_TRUE(overlay);
    KnobCopyStrip *strip = overlay->strip();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->mapTo(&w.window, QPoint()), overlay->bar()->mapTo(&w.window, QPoint(0, 52)));
    // The minimum is space-padded to the width of `"360.0"`.
    EXPECT_EQ(overlay->bar()->minLabel(), "  0.0");
    EXPECT_EQ(overlay->bar()->maxLabel(), "360.0");
    // For a person to look at: build-*/tests/screenshots/knob_overlay.png
    QDir().mkpath(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots"));
    EXPECT_TRUE(w.window.grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots/knob_overlay.png")));
    // Cleared first so an earlier copy cannot satisfy the check.
    QGuiApplication::clipboard()->clear();
    // A click inside the strip copies the knob's address and shows an alert in the window.
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(100, 12));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "/send/2/color/hue");
    EXPECT_EQ(visibleAppAlertText(&w.window), "Copied to clipboard");
}
