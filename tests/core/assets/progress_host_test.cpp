// Flows under a progress display: the notice texts for success and each kind of failure, and a
// host that went away gets no notice.

#include "assets/progress_host.h"
#include "registry/request_reply.h"
#include "support/delvo_error.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Records every ProgressHost call as one text line, in call order, so a test can compare the whole
// sequence at once. isAlive() reports the alive field, which a test can clear mid-flow.
class RecordingHost : public ProgressHost {
public:
    bool isAlive() const override { return alive; }
    void openProgress(const QString &title) override { events << "open " + title; }
    // QString::arg on a double drops a zero fraction, so 1.0 is recorded as "progress 1" and 0.5
    // as "progress 0.5".
    void setProgress(double fraction) override { events << QStringLiteral("progress %1").arg(fraction); }
    void closeProgress() override { events << "close"; }
    void showNotice(const QString &text, bool success) override { events << (success ? "ok " : "error ") + text; }

    bool alive = true;
    QStringList events;
};

} // namespace

TEST(WithProgress, ReportsProgressThenTheOutcome)
{
    struct Case {
        const char *what;
        // Runs between the two progress calls; a throw here skips progress(1.0).
        std::function<void()> fail;
        QString notice;
        bool ok;
    };
    // A DelvoError shows as "Exception" and a TimeoutError as "TimeoutException", each after "Job
    // failed: " and before the error's message.
    const Case cases[] = {
        {"success", [] {}, "ok Job — done", true},
        {"error", [] { throw DelvoError("bad index"); }, "error Job failed: Exception: bad index", false},
        {"timeout", [] { throw TimeoutError("no reply to /x"); }, "error Job failed: TimeoutException: no reply to /x", false},
    };
    for (const Case &c : cases) {
        RecordingHost host;
        const bool ok = runTask(withProgress(host, "Job", [&](ProgressCallback progress) -> QCoro::Task<> {
            progress(0.5);
            c.fail();
            progress(1.0);
            co_return;
        }));
        EXPECT_EQ(ok, c.ok) << c.what;
        QStringList expected{"open Job", "progress 0.5"};
        if (c.ok)
            expected << "progress 1";
        // The progress display closes before the notice, on success and on failure alike.
        expected << "close" << c.notice;
        EXPECT_EQ(host.events, expected) << c.what;
    }
}

TEST(WithProgress, NoNoticeWhenTheHostWentAway)
{
    RecordingHost host;
    const bool ok = runTask(withProgress(host, "Job", [&](ProgressCallback) -> QCoro::Task<> {
        // Clearing alive before the throw leaves the close in place but drops the failure notice,
        // and runTask still yields false.
        host.alive = false;
        throw DelvoError("late");
        co_return;
    }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(host.events, (QStringList{"open Job", "close"}));
}
