/*
 * Collects per-region usage replies to one request. A listener appends each reply and restarts a
 * shared timer, and the coroutine polls that timer until no reply has come for the quiet interval,
 * then unregisters and returns what arrived.
 */
#include "asset_usage.h"

#include "link/network.h"
#include "registry/osc_registry.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace asset_usage {

namespace {
const QString kUsageAddress = QStringLiteral("/assets/usage");
constexpr qsizetype kUsageMinArgs = 3; // name, used bytes, region size
} // namespace

QCoro::Task<QList<RegionUsage>> collect(Network &network, OscRegistry &registry, UsageTiming timing)
{
    // Shared with the listener, which may outlive this frame if the registry dispatches late.
    auto usages = std::make_shared<QList<RegionUsage>>();
    auto sinceLast = std::make_shared<QElapsedTimer>();
    const auto owner = std::make_shared<int>(0);
    const OscListener listener(owner.get(), "usage", [usages, sinceLast](const OscArgs &args) {
        sinceLast->restart();
        if (args.size() >= kUsageMinArgs)
            usages->append({args[0].toString(), args[1].toInt()});
    });
    registry.registerAddress(kUsageAddress);
    registry.registerListener(kUsageAddress, listener);
    // Started before sending, so a device that never answers ends the collection after one quiet
    // interval.
    sinceLast->start();
    try {
        network.sendOscMessage(kUsageAddress);
    } catch (...) {
        registry.unregisterListener(kUsageAddress, listener);
        throw;
    }
    QTimer tick;
    tick.setSingleShot(true);
    // Checked once per tick, so with quiet 700 ms and tick 100 ms the loop ends about 700 to 800
    // ms after the last reply.
    while (sinceLast->elapsed() < timing.quiet.count()) {
        tick.start(timing.tick);
        co_await tick;
    }
    registry.unregisterListener(kUsageAddress, listener);
    co_return *usages;
}

} // namespace asset_usage
