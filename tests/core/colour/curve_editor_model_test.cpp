// The curve editor's points: what a press grabs or adds, what a long press may delete, what the
// link does to the channels, what goes to the device after each change, and how a curve from the
// device is taken.

#include "colour/curve_editor_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each double becomes its own argument, in the order given, so a curve is written as flat x, y
// pairs: {0, 0, 1, 1} is the points (0, 0) and (1, 1).
OscArgs floats(std::initializer_list<double> values)
{
    OscArgs args;
    for (double v : values)
        args << v;
    return args;
}

// The two-end curve (0, 0) to (1, 1) that every channel holds before anything is added; it is the
// payload expected for an untouched channel.
const OscArgs kIdentity = floats({0, 0, 1, 1});

// Keeps the message order, so a comparison checks both which channels went out and in what order.
QStringList addresses(const CurveSend &send)
{
    QStringList out;
    for (const OscMessage &m : send.messages)
        out << m.address;
    return out;
}

// A press and release that adds a point at p.
void addAt(CurveEditorModel &model, QPointF p)
{
    // The release ends the interaction. Without it the next press would continue the same gesture,
    // and receive would be refused, as the last lines of the master test show.
    model.press(p);
    model.release();
}

} // namespace

// A fresh model is linked, and its send is one bundle with R, G and B, each carrying the identity.
// Once unlinked with the master Y current there is nothing to send; after switching to G, only G
// goes out.
TEST(CurveEditorModel, SendsRgbTogetherWhileLinkedTheCurrentChannelOtherwiseAndNeverTheMaster)
{
    CurveEditorModel model;
    const CurveSend fresh = model.curveSend();
    EXPECT_EQ(fresh.kind, CurveSend::Kind::bundle);
    ASSERT_EQ(addresses(fresh), (QStringList{"R", "G", "B"}));
    for (const OscMessage &m : fresh.messages)
        EXPECT_EQ(m.args, kIdentity) << qPrintable(m.address);

    model.setLinked(false);
    EXPECT_EQ(model.curveSend().kind, CurveSend::Kind::nothing) << "the device has no master curve";
    // While unlinked a tap on another channel switches to it. While linked it only hints, as the
    // next test shows.
    ASSERT_EQ(model.tapChannel(CurveChannel::G), ChannelTap::switched);
    const CurveSend single = model.curveSend();
    EXPECT_EQ(single.kind, CurveSend::Kind::single);
    EXPECT_EQ(addresses(single), QStringList{"G"});
}

TEST(CurveEditorModel, ChannelTapsWhileLinkedOnlyHintAndLinkingCopiesTheMaster)
{
    CurveEditorModel model;
    // Linked, a tap on R leaves Y current. Tapping Y itself still counts as a switch.
    EXPECT_EQ(model.tapChannel(CurveChannel::R), ChannelTap::linkHint);
    EXPECT_EQ(model.current(), CurveChannel::Y);
    EXPECT_EQ(model.tapChannel(CurveChannel::Y), ChannelTap::switched);

    model.setLinked(false);
    // Unlinked, the new point lands on Y alone. R's third slot stays free, so the channels are
    // shown to be independent.
    addAt(model, {0.5, 0.7}); // on Y alone
    EXPECT_EQ(model.channel(CurveChannel::R)[2], CurveSlots::kFree);
    // B is made current before relinking. Relinking still returns to Y and overwrites R, G and B
    // with Y's slots, so the send carries (0, 0), (0.5, 0.7) and (1, 1).
    model.tapChannel(CurveChannel::B);
    model.setLinked(true);
    EXPECT_EQ(model.current(), CurveChannel::Y);
    for (CurveChannel c : {CurveChannel::R, CurveChannel::G, CurveChannel::B})
        EXPECT_EQ(model.channel(c), model.channel(CurveChannel::Y));
    EXPECT_EQ(model.curveSend().messages.front().args, floats({0, 0, 0.5, 0.7, 1, 1}));
}

TEST(CurveEditorModel, PressGrabsAPointWithinReachElseAddsOneToTheFirstFreeSlot)
{
    // Slots 0 and 1 hold the two ends, so an added point goes to slot 2. The cases bracket the
    // reach: 0.03 off on both axes still grabs the lower end, while 0.05 along x alone does not.
    const struct {
        const char *what;
        QPointF press;
        int selected;
        bool added;
    } cases[] = {
        {"near the lower end", {0.03, 0.03}, 0, false},
        {"near the upper end", {0.98, 1.01}, 1, false},
        {"just out of reach", {0.05, 0}, 2, true},
        {"in the open", {0.4, 0.6}, 2, true},
    };
    for (const auto &c : cases) {
        CurveEditorModel model;
        model.press(c.press);
        EXPECT_TRUE(model.interacting()) << c.what;
        ASSERT_EQ(model.selected(), c.selected) << c.what;
        // A linked model writes the added point to every channel at exactly the pressed position.
        if (c.added) {
            for (CurveChannel ch : kCurveChannels)
                EXPECT_EQ(model.channel(ch)[2], c.press) << c.what << ": linked, every channel takes it";
        }
    }
}

TEST(CurveEditorModel, APressInTheMarginAddsAPointThatIsNoneAndIsNotSent)
{
    CurveEditorModel model;
    // The margin press still takes slot 2 and selects it, but the slot is stored as free. The send
    // therefore stays the identity, and the next point added reuses that slot.
    model.press({-0.03, 0.5}); // left of the plot
    ASSERT_EQ(model.selected(), 2);
    EXPECT_TRUE(CurveSlots::isFree(model.channel(CurveChannel::Y)[2]));
    EXPECT_EQ(model.curveSend().messages.front().args, kIdentity);
    model.release();

    addAt(model, {0.5, 0.5});
    EXPECT_EQ(model.channel(CurveChannel::Y)[2], QPointF(0.5, 0.5)) << "the margin point's slot was free";
}

TEST(CurveEditorModel, DragClampsToThePlotAndMovesEveryChannelOnlyWhileLinked)
{
    CurveEditorModel linked;
    // The drag to (1.4, -0.2) clamps each coordinate into the unit range, giving (1, 0) on every
    // channel because the model is linked.
    linked.press({0.5, 0.5});
    EXPECT_TRUE(linked.drag({1.4, -0.2}));
    for (CurveChannel c : kCurveChannels)
        EXPECT_EQ(linked.channel(c)[2], QPointF(1, 0));

    CurveEditorModel unlinked;
    unlinked.setLinked(false);
    unlinked.tapChannel(CurveChannel::R);
    // An end point can be dragged too. Unlinked, only the current channel R moves, and G's lower
    // end stays at (0, 0).
    unlinked.press({0.02, 0.01}); // grabs slot 0
    EXPECT_TRUE(unlinked.drag({0.1, 0.2}));
    EXPECT_EQ(unlinked.channel(CurveChannel::R)[0], QPointF(0.1, 0.2));
    EXPECT_EQ(unlinked.channel(CurveChannel::G)[0], QPointF(0, 0));

    // After a release nothing is selected, so a drag moves nothing and returns false.
    unlinked.release();
    EXPECT_FALSE(unlinked.selected());
    EXPECT_FALSE(unlinked.drag({0.5, 0.5})) << "nothing is selected after a release";
}

TEST(CurveEditorModel, LongPressFreesTheNearestPointButNeverAnEnd)
{
    CurveEditorModel model;
    addAt(model, {0.5, 0.5});
    // A long press on either end is refused and the point stays, which leaves three valid points.
    for (QPointF end : {QPointF(0.01, 0.02), QPointF(1, 0.97)}) {
        model.press(end);
        EXPECT_FALSE(model.longPress(end));
        model.release();
    }
    EXPECT_EQ(model.channel(CurveChannel::Y).validPoints().size(), 3u);

    model.press({0.51, 0.5});
    // The long press is judged at its own position, not by the selection the earlier press made,
    // so a spot far from every point deletes nothing.
    EXPECT_FALSE(model.longPress({0.8, 0.2})) << "nothing within reach";
    // The point at slot 2 is freed on every channel because the model is linked. The drag that the
    // press began is dropped, and the send falls back to the identity.
    ASSERT_TRUE(model.longPress({0.51, 0.5}));
    for (CurveChannel c : kCurveChannels)
        EXPECT_EQ(model.channel(c)[2], CurveSlots::kFree);
    EXPECT_FALSE(model.drag({0.3, 0.3})) << "the freed point is not dragged back";
    EXPECT_EQ(model.curveSend().messages.front().args, kIdentity);
}

TEST(CurveEditorModel, WithEverySlotInUseAPressAwayFromThePointsAddsNothing)
{
    // Four slots: the two ends plus the two added points fill them all. A press in the open can
    // then add nothing and selects nothing, but a press near (0.6, 0.6) still grabs its slot, 3.
    CurveEditorModel model(4);
    addAt(model, {0.3, 0.3});
    addAt(model, {0.6, 0.6});
    model.press({0.45, 0.8});
    EXPECT_FALSE(model.selected());
    EXPECT_EQ(model.channel(CurveChannel::Y).validPoints().size(), 4u);
    model.release();
    model.press({0.61, 0.6});
    EXPECT_EQ(model.selected(), 3) << "grabbing still works";
}

TEST(CurveEditorModel, ReceivedCurvesFillSlotsInOrderAndFreeTheRest)
{
    const struct {
        const char *what;
        OscArgs args;
        bool taken;
        std::vector<QPointF> points; // the first slots after it
    } cases[] = {
        {"pairs", floats({0, 0.1, 0.5, 0.4, 1, 0.9}), true, {{0, 0.1}, {0.5, 0.4}, {1, 0.9}}},
        {"a trailing half pair is dropped", floats({0, 0, 1, 1, 0.5}), true, {{0, 0}, {1, 1}}},
        {"integers are numbers", OscArgs{0, 0, 1, 1}, true, {{0, 0}, {1, 1}}},
        {"an infinite point frees its slot", floats({0, 0, INFINITY, 0.5, 1, 1}), true, {{0, 0}, CurveSlots::kFree, {1, 1}}},
        {"text is refused", OscArgs{0.0, "x", 1.0, 1.0}, false, {}},
        {"nothing is refused", OscArgs{}, false, {}},
        {"half a pair is refused", floats({0.5}), false, {}},
    };
    for (const auto &c : cases) {
        CurveEditorModel model(4);
        model.setLinked(false);
        // The point at (0.3, 0.3) sits in slot 2 before the report arrives, so an accepted curve
        // visibly replaces or frees it. A refused report skips the slot checks.
        addAt(model, {0.3, 0.3}); // on Y
        ASSERT_EQ(model.receive(CurveChannel::Y, c.args), c.taken) << c.what;
        if (!c.taken)
            continue;
        const CurveSlots &y = model.channel(CurveChannel::Y);
        for (int i = 0; i < y.size(); ++i)
            EXPECT_EQ(y[i], i < int(c.points.size()) ? c.points[size_t(i)] : CurveSlots::kFree) << c.what << " slot " << i;
    }

    CurveEditorModel longer(2);
    // Six numbers make three pairs, but only two slots exist, so the third pair is dropped.
    ASSERT_TRUE(longer.receive(CurveChannel::R, floats({0, 0, 0.5, 0.5, 1, 1})));
    EXPECT_EQ(longer.channel(CurveChannel::R).validPoints().size(), 2u) << "pairs beyond the slots are dropped";
}

TEST(CurveEditorModel, MasterFollowsRWhenRgbAgreeAndNothingMovesWhileInteracting)
{
    CurveEditorModel model;
    model.setLinked(false);
    addAt(model, {0.2, 0.8}); // a master of its own
    const OscArgs lifted = floats({0, 0.1, 1, 1});
    // R and G now agree, but B does not yet match them, so Y keeps its own point.
    model.receive(CurveChannel::R, lifted);
    model.receive(CurveChannel::G, lifted);
    EXPECT_EQ(model.channel(CurveChannel::Y)[2], QPointF(0.2, 0.8)) << "B still differs";
    // A difference of 5e-7 counts as agreement. Once all three agree, Y becomes a copy of R's
    // slots, and its spline starts at 0.1.
    model.receive(CurveChannel::B, floats({0, 0.1 + 5e-7, 1, 1})); // within the tolerance
    EXPECT_EQ(model.channel(CurveChannel::Y), model.channel(CurveChannel::R));
    EXPECT_EQ(model.spline(CurveChannel::Y)->evaluate(0), 0.1);

    // The press begins an interaction. While it lasts a report is refused, and Y keeps its lifted
    // lower end.
    model.press({0.5, 0.5});
    EXPECT_FALSE(model.receive(CurveChannel::Y, kIdentity)) << "a report during a drag";
    EXPECT_EQ(model.channel(CurveChannel::Y)[0], QPointF(0, 0.1));
}

TEST(CurveEditorModel, ResetReturnsEveryChannelToItsEnds)
{
    CurveEditorModel model;
    addAt(model, {0.4, 0.6});
    model.receive(CurveChannel::G, floats({0.1, 0, 0.9, 1}));
    // Reset clears both the point added on every channel and the curve G received. Each channel
    // becomes CurveSlots(16), with only its ends, and its spline the identity.
    model.reset();
    for (CurveChannel c : kCurveChannels) {
        EXPECT_EQ(model.channel(c), CurveSlots(16)) << qPrintable(tone_curve_protocol::channelLeaf(c));
        EXPECT_EQ(model.spline(c)->evaluate(0.25), 0.25);
    }
}
