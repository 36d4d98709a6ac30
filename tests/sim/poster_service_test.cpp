// The posterize of the simulated device keeps one threshold and one region style per index (not
// one value per address), reports each change, answers a query per index, drops what it cannot
// use, and returns to its defaults on a configuration reset.

#include "poster_service.h"

#include "assets/asset_protocol.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/raw_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace poster_protocol;

TEST(PosterService, KeepsEachIndexAndAnswersQueriesPerIndex)
{
    SimDevice device;
    installDeviceServices(device);
    ASSERT_TRUE(device.start());
    RawPeer peer;
    auto send = [&](const QString &address, const OscArgs &args = {}) { peer.sendTo(osc::encodeMessage(address, args), device.port()); };
    auto answers = [&](const QString &address) {
        std::vector<OscArgs> out;
        for (const auto &a : peer.to(address))
            out.push_back(a.args());
        return out;
    };

    send(kThreshold, {3, 100});
    send(kThreshold, {4, 200});
    send(kBand, {2, 4, qint64(0x7F123456)});
    send(kBand, {16, 7, 0});     // no such region
    send(kBand, {1, 7.5, 0});    // not an integer type
    send(kThreshold, {15, 10});  // no such threshold
    ASSERT_TRUE(peer.roundTrip(device.port()));
    EXPECT_EQ(answers(kThreshold), (std::vector<OscArgs>{{3, 100}, {4, 200}})) << "each change is reported";
    EXPECT_EQ(answers(kBand), (std::vector<OscArgs>{{2, 4, 0x123456}}));
    peer.arrivals.clear();

    send(kThreshold, {3});
    send(kThreshold, {4});
    send(kBand, {2});
    send(kBand, {0});
    ASSERT_TRUE(peer.roundTrip(device.port()));
    EXPECT_EQ(answers(kThreshold), (std::vector<OscArgs>{{3, 100}, {4, 200}})) << "the earlier index was not overwritten";
    EXPECT_EQ(answers(kBand), (std::vector<OscArgs>{{2, 4, 0x123456}, {0, 7, 0xFFFFFF}}));
    peer.arrivals.clear();

    send(kBand);
    send(kEnable);
    send(kZebra);
    ASSERT_TRUE(peer.roundTrip(device.port()));
    ASSERT_EQ(answers(kBand).size(), size_t(kRegionCount)) << "a bare query: every index";
    EXPECT_EQ(answers(kEnable), std::vector<OscArgs>{{0}});
    EXPECT_EQ(answers(kZebra), (std::vector<OscArgs>{{2, 10}}));

    send(asset_protocol::kConfigReset);
    send(kThreshold, {3});
    peer.arrivals.clear();
    ASSERT_TRUE(peer.roundTrip(device.port()));
    EXPECT_EQ(answers(kThreshold), (std::vector<OscArgs>{{3, 255}}));
}
