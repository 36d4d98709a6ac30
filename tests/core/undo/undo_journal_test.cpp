// The undo journal against the simulated device over loopback: steps form per turn and per gesture,
// undo and redo put values back on the device and in the registry, and the journal keeps its bound,
// its silence while disconnected and its word about what it cannot take back.

#include "support/device_link.h"
#include "support/fast_timing.h"
#include "undo/undo_journal.h"
#include "undo/undo_text.h"
#include "registry/parameter_diff.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from these three addresses, which SetUp seeds with gain 0.3, label "Cam" and
// mode 1.
const QString kGain = QStringLiteral("/send/1/gain");
const QString kLabel = QStringLiteral("/send/1/label");
const QString kMode = QStringLiteral("/output/mode");

class UndoJournalTest : public DeviceLinkTest {
protected:
    UndoJournalTest() : DeviceLinkTest(fastLinkTiming()) {}

    void SetUp() override
    {
        connectDevice();
        known(kGain, {0.3});
        known(kLabel, {"Cam"});
        known(kMode, {1});
    }

    // A value the device and the registry agree on before the test changes it.
    void known(const QString &address, const OscArgs &args)
    {
        device.setValue(address, args);
        registry.registerAddress(address);
        registry.dispatch(address, args);
    }

    // What a bound control does when the user changes it.
    void send(const QString &address, const OscArgs &args)
    {
        // recordSend runs while the registry still holds the old value, before dispatchLocal
        // replaces it.
        journal.recordSend(address, args);
        network.sendOscMessage(address, args);
        registry.dispatchLocal(address, args);
    }

    // Steps close at the end of a turn, which here is when the event loop has settled.
    void endTurn() { settleEventLoop(); }

    // Floats travel as 32 bits, so values compare as the diff does.
    bool registryHas(const QString &address, const OscArgs &args)
    {
        return waitUntil([&] { return parameter_diff::sameArgs(registry.param(address)->value, args); });
    }
    bool deviceHas(const QString &address, const OscArgs &args)
    {
        // Waits for the journal to stop applying, then for a round trip, before reading the
        // device's value; it then also checks the registry.
        return waitUntil([&] { return !journal.isApplying(); }) && roundTrip(network, registry)
               && parameter_diff::sameArgs(device.value(address).value_or(OscArgs{}), args) && registryHas(address, args);
    }

    // Built from the base fixture's registry and network, which exist before this member is
    // initialised.
    UndoJournal journal{registry, network};
};

} // namespace

TEST_F(UndoJournalTest, OneTurnIsOneStepAndAGestureHoldsItOpenUntilTheTurnOfItsEnd)
{
    send(kGain, {0.4});
    send(kMode, {2});
    endTurn();
    ASSERT_EQ(journal.steps().size(), 1u) << "one turn, one step";

    journal.beginGesture();
    send(kGain, {0.45});
    endTurn();
    send(kGain, {0.5});
    endTurn();
    journal.endGesture();
    send(kGain, {0.55}); // the value sent on release, after the gesture ended, in the same turn
    endTurn();
    ASSERT_EQ(journal.steps().size(), 2u) << "a drag is one step";
    EXPECT_EQ(undo_text::describe(journal.steps().back()), "Send 1 Gain 0.40 → 0.55");

    UndoOutcome outcome = journal.undo();
    EXPECT_TRUE(outcome.applied);
    EXPECT_EQ(outcome.notice, "Undo: Send 1 Gain 0.40 → 0.55");
    EXPECT_TRUE(deviceHas(kGain, {0.4}));
    EXPECT_TRUE(deviceHas(kMode, {2}));

    outcome = journal.undo();
    EXPECT_EQ(outcome.notice, "Undo: Send 1 Gain and 1 more");
    EXPECT_TRUE(deviceHas(kGain, {0.3}));
    EXPECT_TRUE(deviceHas(kMode, {1}));
    EXPECT_FALSE(journal.canUndo());
    EXPECT_FALSE(journal.undo().applied);

    EXPECT_EQ(journal.moveTo(2).notice, "Redo: 2 steps");
    EXPECT_TRUE(deviceHas(kGain, {0.55})) << "the latest step's value wins";
    EXPECT_TRUE(deviceHas(kMode, {2}));
}

TEST_F(UndoJournalTest, NothingChangedIsNoStepAndANewStepDropsWhatCouldBeRedone)
{
    // Gain goes 0.3→0.7→0.3 within the gesture, so no value differs and no step forms.
    journal.beginGesture();
    send(kGain, {0.7});
    send(kGain, {0.3});
    journal.endGesture();
    endTurn();
    EXPECT_TRUE(journal.steps().empty()) << "a drag that came back where it began";

    send(kGain, {0.4});
    endTurn();
    send(kGain, {0.5});
    endTurn();
    journal.undo();
    ASSERT_TRUE(waitUntil([&] { return !journal.isApplying(); }));
    // A new step after an undo replaces the undone 0.4→0.5 step, leaving two steps and nothing to
    // redo.
    send(kLabel, {"Desk"});
    endTurn();
    EXPECT_EQ(journal.steps().size(), 2u);
    EXPECT_FALSE(journal.canRedo());
}

TEST_F(UndoJournalTest, TheBoundKeepsTheNewestSteps)
{
    // With capacity 3, five turns of modes 2 to 6 keep only 3→4, 4→5 and 5→6, so undoing
    // everything stops at 3, not 1.
    UndoJournal bounded{registry, network, UndoTiming{.capacity = 3}};
    for (int mode = 2; mode <= 6; ++mode) {
        bounded.recordSend(kMode, {mode});
        registry.dispatchLocal(kMode, {mode});
        endTurn();
    }
    ASSERT_EQ(bounded.steps().size(), 3u);
    EXPECT_EQ(bounded.steps().front().changes.front().before, OscArgs{3});
    while (bounded.canUndo())
        bounded.undo();
    EXPECT_TRUE(waitUntil([&] { return !bounded.isApplying(); }));
    EXPECT_EQ(registry.param(kMode)->value, OscArgs{3});
}

TEST_F(UndoJournalTest, DisconnectedNothingIsRecordedAndUndoSendsNothing)
{
    send(kGain, {0.4});
    endTurn();
    network.disconnect();
    // Sent while disconnected: the registry takes 0.5 locally but no step is recorded. The undo
    // then sends nothing and leaves applied() at 1.
    send(kGain, {0.5});
    endTurn();
    EXPECT_EQ(journal.steps().size(), 1u);
    const UndoOutcome outcome = journal.undo();
    EXPECT_FALSE(outcome.applied);
    EXPECT_EQ(outcome.notice, "Undo needs the device: not connected, nothing was sent");
    EXPECT_EQ(journal.applied(), 1);
    EXPECT_EQ(registry.param(kGain)->value, OscArgs{0.5});
}

TEST_F(UndoJournalTest, AValueChangedElsewhereIsOverwrittenAndNamed)
{
    send(kGain, {0.4});
    endTurn();
    ASSERT_TRUE(roundTrip(network, registry));
    // The undo still writes its before value 0.3 over the 0.9 and names the overwritten address in
    // its notice.
    device.report(kGain, {0.9}); // another controller moved it
    ASSERT_TRUE(registryHas(kGain, {0.9}));
    const UndoOutcome outcome = journal.undo();
    EXPECT_EQ(outcome.notice, "Undo: Send 1 Gain 0.30 → 0.40 (changed meanwhile elsewhere, now overwritten: Send 1 Gain)");
    EXPECT_TRUE(deviceHas(kGain, {0.3}));
}

TEST_F(UndoJournalTest, ADeviceCommandIsUndoneToTheValuesBeforeAndRedoneToThoseAfter)
{
    // The device's reports that follow under the "/send/1" prefix become this step's changes: gain
    // 0.3→0.8 and label Cam→Warm.
    journal.recordSnapshot("Preset \"Warm\"", "/send/1");
    device.report(kGain, {0.8}); // what the device reports after loading the preset
    device.report(kLabel, {"Warm"});
    ASSERT_TRUE(registryHas(kLabel, {"Warm"}));
    ASSERT_EQ(journal.steps().size(), 1u);
    EXPECT_EQ(journal.steps().front().changes.size(), 2u) << "only the addresses under the card";

    EXPECT_EQ(journal.undo().notice, "Undo: Preset \"Warm\"");
    EXPECT_TRUE(deviceHas(kGain, {0.3}));
    EXPECT_TRUE(deviceHas(kLabel, {"Cam"}));
    EXPECT_TRUE(journal.redo().applied);
    EXPECT_TRUE(deviceHas(kGain, {0.8}));
    EXPECT_TRUE(deviceHas(kLabel, {"Warm"}));
}

TEST_F(UndoJournalTest, WhatTheDeviceCannotTakeBackIsCrossedWithAWord)
{
    send(kGain, {0.4});
    endTurn();
    // The mark sits after the gain step. Undoing that step names the mark in its notice, and after
    // that nothing is left to undo.
    journal.recordIrreversible("LUT import");
    EXPECT_EQ(journal.undo().notice, "Undo: Send 1 Gain 0.30 → 0.40 (LUT import cannot be undone and stays on the device)");
    EXPECT_TRUE(deviceHas(kGain, {0.3}));
    EXPECT_FALSE(journal.canUndo());
}

TEST_F(UndoJournalTest, ValuesAppliedByAnUndoAreNotRecordedAndAnotherDeviceStartsAfresh)
{
    send(kGain, {0.4});
    endTurn();
    journal.undo();
    // Sent while the undo is still applying, so the journal does not record it and the redo
    // survives.
    send(kLabel, {"echo"}); // a view answering the restored value while the undo is applied
    ASSERT_TRUE(waitUntil([&] { return !journal.isApplying(); }));
    endTurn();
    EXPECT_EQ(journal.steps().size(), 1u);
    EXPECT_TRUE(journal.canRedo());

    SimDevice other;
    // Linking to another device empties the journal.
    ASSERT_TRUE(linkTo(network, other));
    EXPECT_TRUE(journal.steps().empty());
}
