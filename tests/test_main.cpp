// Test entry: a QApplication on the offscreen platform, so widgets, timers and sockets all work
// headless, then every GoogleTest case.

#include "support/console.h"

#include "shell/guarded_application.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// What a test left posted to the event loop (a log entry due after the frame, a deferred delete)
// runs as the test ends, with its objects gone, instead of inside whichever test runs next.
class EventLoopDrain : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { settleEventLoop(); }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv); // exceptions escaping events are reported, as in the program
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EventLoopDrain);
    // Link and registry diagnostics would drown the test output; tests that check them turn them on.
    setConsoleEnabled(qEnvironmentVariableIsSet("DELVO_TEST_CONSOLE"));
    return RUN_ALL_TESTS();
}
