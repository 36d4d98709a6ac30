// When send 1's rotation takes send 3 off the air: the page cover and the rotation panel's warning.

#include "sends/rotation_lockout.h"

#include <gtest/gtest.h>

using namespace rotation_lockout;

namespace {

// One row of the table: the rotation reported in degrees, the input send 3 takes, and whether the
// cover and the warning must show.
struct Case {
    const char *name;
    double rotation;
    int source;
    int connectedInput; // the one connected input, 0 for none
    bool lockout;
    bool warning;
};

} // namespace

TEST(RotationLockout, CoverAndWarningFollowRotationSourceAndSignal)
{
    // In these rows the cover needs the rotation off 180 by more than a small tolerance, plus a
    // connected source among inputs 1 to 4. The warning ignores rotation and needs the source
    // connected, and it never shows for input 4 or for sources 0 and 5.
    const Case cases[] = {
        {"upright within tolerance", 180.00005, 1, 1, false, true},
        {"rotated, live input 1", 181, 1, 1, true, true},
        {"rotated the other way", 179.9, 2, 2, true, true},
        {"rotated, source not connected", 181, 1, 2, false, false},
        {"input 4: cover but no warning", 181, 4, 4, true, false},
        {"upright on input 4", 180, 4, 4, false, false},
        {"return source never locks", 90, 5, 1, false, false},
        {"unknown source", 90, 0, 1, false, false},
    };
    for (const Case &c : cases) {
        State state;
        state.setRotation(c.rotation);
        state.setSend3Source(c.source);
        if (c.connectedInput)
            state.setInputConnected(c.connectedInput, true);
        EXPECT_EQ(state.lockoutShown(), c.lockout) << c.name;
        EXPECT_EQ(state.warningShown(), c.warning) << c.name;
    }
}

TEST(RotationLockout, ReportsAreReadLeniently)
{
    State state;
    EXPECT_TRUE(state.take(kRotationAddress, {90}));
    // Text reports are trimmed, so " 2 " reads as input 2 and " T " as connected.
    EXPECT_TRUE(state.take(kSend3InputAddress, {" 2 "}));
    EXPECT_TRUE(state.take(inputConnectedAddress(2), {" T "}));
    EXPECT_TRUE(state.lockoutShown()) << "text source and text flag";

    EXPECT_TRUE(state.take(inputConnectedAddress(2), {0.0}));
    EXPECT_FALSE(state.lockoutShown()) << "a number reads as non-zero";
    EXPECT_TRUE(state.take(inputConnectedAddress(2), {"1"}));
    EXPECT_TRUE(state.lockoutShown());

    // A real source is truncated, not rounded.
    EXPECT_TRUE(state.take(kSend3InputAddress, {3.9}));
    EXPECT_FALSE(state.lockoutShown()) << "3.9 is truncated to input 3, which is not connected";

    // Reports that do not read leave the state as it was.
    EXPECT_TRUE(state.take(kSend3InputAddress, {2}));
    // Source 2 is set and connected, so the cover is up; each refused report below returns false,
    // and the last check shows the cover still up.
    EXPECT_FALSE(state.take(kSend3InputAddress, {"two"}));
    EXPECT_FALSE(state.take(kRotationAddress, {"ninety"}));
    EXPECT_FALSE(state.take(kRotationAddress, {}));
    EXPECT_FALSE(state.take(QStringLiteral("/send/2/input"), {1}));
    EXPECT_TRUE(state.lockoutShown());

    // None of these reads as connected: the text "yes", the text "false", or a byte array.
    for (const OscValue &v : {OscValue("yes"), OscValue("false"), OscValue(QByteArray("\x01", 1))}) {
        EXPECT_FALSE(connectedFlag(v)) << v.text().toStdString();
    }
}
