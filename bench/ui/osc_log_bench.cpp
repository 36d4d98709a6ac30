// What the traffic log costs the event loop: 100,000 entries logged at the link's peak rate into a
// shown log page (offscreen, painting included), and into a hidden one. Producers log each message
// from its own posted call after the frame, as the registry and the bound controls do; one receive
// pass of the link is at most 64 datagrams, each a full bundle of about 40 small messages. A 16 ms
// timer ticks throughout: the longest gap between its ticks is the longest stall a user would see.

#include "link/osc_log_list_view.h"
#include "link/osc_log_table.h"
#include "link/link_timing.h"
#include "platform/clipboard.h"
#include "fake_platform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 100000;
constexpr int kMessagesPerBundle = 40;
constexpr int kPeakPass = link_limits::kDatagramsPerPass * kMessagesPerBundle;

const QString kAddresses[] = {
    QStringLiteral("/send/1/gain"),         QStringLiteral("/send/1/color/grade"), QStringLiteral("/mixer/crossfade"),
    QStringLiteral("/send/2/text/font"),    QStringLiteral("/analog/format"),      QStringLiteral("/return/gain"),
    QStringLiteral("/send/3/warp/point/4"),
};

struct Run {
    qint64 nanoseconds = 0;
    qint64 longestGapMs = 0;
    int batches = 0;
};

// Logs kEntries in passes of `pass` messages, one pass per turn of the event loop, each message
// delivered through its own posted call, then waits until the page has shown them all.
enum class Page { none, hidden, shown };

Run logAtRate(Page page, int pass)
{
    const bool shown = page == Page::shown;
    FakeClipboard clipboard;
    QWidget window;
    window.resize(1200, 800);
    OscLogTable *table = nullptr;
    if (page != Page::none) {
        table = new OscLogTable(clipboard, &window);
        table->setGeometry(window.rect());
        table->setVisible(shown);
        table->setPageVisible(shown);
    }
    window.show();
    QApplication::processEvents();

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(16);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });

    int posted = 0;
    int delivered = 0;
    QTimer producer;
    producer.setInterval(0);
    QObject::connect(&producer, &QTimer::timeout, [&] {
        for (int i = 0; i < pass && posted < kEntries; ++i, ++posted) {
            const int n = posted;
            QTimer::singleShot(0, [&, n] {
                if (OscLogSink *sink = OscLogSink::current())
                    sink->logOscMessage(kAddresses[(n / 3) % 7], {n * 0.001, n}, {},
                                        n % 5 ? Direction::received : Direction::sent, OscStatus::ok);
                ++delivered;
            });
        }
        if (posted == kEntries)
            producer.stop();
    });

    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticker.start();
    producer.start();
    while (delivered < kEntries)
        QApplication::processEvents(QEventLoop::AllEvents);
    // The last frame's entries applied and scrolled to.
    while (shown && (table->model().entryCount() < OscLogModel::kCapacity || table->list()->isScrollingToBottom()))
        QApplication::processEvents(QEventLoop::AllEvents);
    Run run;
    run.nanoseconds = clock.nsecsElapsed();
    run.longestGapMs = std::max(longestGap, sinceTick.elapsed());
    run.batches = table ? table->appliedBatches() : 0;
    return run;
}

// Time per entry averaged over the runs; the longest stall of any run.
void measure(benchmark::State &state, Page page)
{
    qint64 nanoseconds = 0;
    qint64 longestGap = 0;
    int batches = 0;
    int runs = 0;
    for (auto _ : state) {
        const Run run = logAtRate(page, int(state.range(0)));
        state.SetIterationTime(double(run.nanoseconds) / 1e9);
        nanoseconds += run.nanoseconds;
        longestGap = std::max(longestGap, run.longestGapMs);
        batches += run.batches;
        ++runs;
    }
    state.counters["ns_per_entry"] = double(nanoseconds) / runs / kEntries;
    state.counters["longest_stall_ms"] = double(longestGap);
    state.counters["redraws_per_run"] = double(batches) / runs;
}

// One direct call into a hidden page, without the producers' posting: what logging itself costs.
void OscLogDirectCallHidden(benchmark::State &state)
{
    FakeClipboard clipboard;
    OscLogTable table(clipboard);
    const OscArgs args{0.25, 7};
    int n = 0;
    for (auto _ : state) {
        table.logOscMessage(kAddresses[(n++ / 3) % 7], args, {}, Direction::received, OscStatus::ok);
    }
    state.counters["entries"] = table.model().entryCount();
}

void OscLogShownPage(benchmark::State &state) { measure(state, Page::shown); }
void OscLogHiddenPage(benchmark::State &state) { measure(state, Page::hidden); }
// The producers' posting alone with no log installed: the floor the other figures stand on.
void OscLogNoLogBaseline(benchmark::State &state) { measure(state, Page::none); }

} // namespace

// Peak: a whole receive pass per loop turn; then one bundle per turn.
BENCHMARK(OscLogShownPage)->Arg(kPeakPass)->Arg(kMessagesPerBundle)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OscLogDirectCallHidden)->Unit(benchmark::kMicrosecond);
BENCHMARK(OscLogHiddenPage)->Arg(kPeakPass)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OscLogNoLogBaseline)->Arg(kPeakPass)->Arg(kMessagesPerBundle)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
