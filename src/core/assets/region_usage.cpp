/*
 * Gathers flash region usage from the device. One request goes out on the usage address, a
 * listener appends each well-formed reply, and the coroutine polls until no reply has come for the
 * quiet time. The listener captures the local list and timer by reference, so it is unregistered
 * before the list is returned.
 */
#include "region_usage.h"

#include "asset_protocol.h"
#include "link/network.h"
#include "registry/osc_registry.h"
#include "support/one_shot.h"

#include <QElapsedTimer>

namespace {

std::optional<RegionUsage> regionUsageOf(const OscArgs &args)
{
    if (args.size() < 3 || !args[0].isString() || !args[1].isInt())
        return std::nullopt;
    RegionUsage usage{args[0].toString(), args[1].toInt(), std::nullopt};
    if (args[2].isInt())
        usage.capacityBytes = args[2].toInt();
    return usage;
}

} // namespace

QCoro::Task<QList<RegionUsage>> collectRegionUsage(Network &network, OscRegistry &registry, RegionUsageTiming timing)
{
    QList<RegionUsage> usages;
    QElapsedTimer sinceLastReply;
    sinceLastReply.start();
    int owner = 0; // identity of this collection's listener
    const OscListener listener(&owner, "usage", [&](const OscArgs &args) {
        sinceLastReply.restart();
        if (const auto usage = regionUsageOf(args))
            usages.append(*usage);
    });
    registry.registerAddress(asset_protocol::kUsage);
    registry.registerListener(asset_protocol::kUsage, listener);
    network.sendOscMessage(asset_protocol::kUsage); // the normal path: one request, answered many times

    // The timer starts before the request, so with the defaults a silent device ends collection
    // after about 700 ms, checked on 100 ms ticks.
    while (sinceLastReply.elapsed() < timing.quiet.count()) {
        OneShot tick; // never fired: each wait is one check interval
        co_await tick.wait(timing.checkInterval);
    }
    registry.unregisterListener(asset_protocol::kUsage, listener);
    co_return usages;
}
