// The DAC registers of a freshly started simulated device: every control of the DAC card has a
// value to show on every send, with the type the control reads, and the counters the DACs measure
// keep reporting a 1080p signal that drifts by a count or two.

#include "dac_counters.h"
#include "dac_defaults.h"
#include "default_parameters.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/raw_peer.h"
#include "test_support.h"

#include "dac/dac_protocol.h"
#include "dac/dac_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace std::chrono_literals;

TEST(DacDefaults, EveryControlOfEverySendStartsAtItsInitialValue)
{
    std::map<QString, OscArgs> table;
    for (const DefaultParameter &p : defaultParameters())
        table[p.address] = p.value;
    for (int n = 1; n <= dac_protocol::kSendCount; ++n) {
        for (const dac_tables::Control &c : dac_tables::allControls()) {
            const QString address = dac_protocol::base(n) + "/" + c.segment;
            ASSERT_TRUE(table.count(address)) << address.toStdString() << " has no default";
            if (!c.readOnly) {
                EXPECT_EQ(table.at(address), c.initialArgs()) << address.toStdString();
            }
        }
        EXPECT_EQ(table.at(dac_protocol::base(n) + "/dtg2/pixel_cnt"), OscArgs{2200});
        EXPECT_EQ(table.at(dac_protocol::base(n) + "/dtg2/ctrl/line_cnt"), OscArgs{1125});
        EXPECT_EQ(table.at(dac_protocol::base(n) + "/csm/mult_gy"), OscArgs{1.0});
        EXPECT_EQ(table.at(dac_protocol::base(n) + "/dtg1/mode"), OscArgs{6});
        EXPECT_EQ(table.at(dac_protocol::base(n) + "/csc/csc_bypass"), OscArgs{true});
        EXPECT_EQ(table.at(dac_protocol::base(n) + "/csc/r2r"), OscArgs{1.0}) << "the matrix keeps its identity";
    }
}

TEST(DacCounters, ReportPixelsPerLineNearTheNominalAndLinesPerFrame)
{
    SimDevice device;
    installDeviceServices(device);
    ASSERT_TRUE(device.start());
    new DacCounters(device, 5ms); // owned by the device
    RawPeer controller;
    ASSERT_TRUE(controller.roundTrip(device.port())); // the device knows the controller

    const QString pixels = dac_protocol::base(2) + "/" + dac_protocol::kPixelCount;
    std::set<qint64> seen;
    ASSERT_TRUE(waitUntil([&] {
        seen.clear();
        for (const RawPeer::Arrival &a : controller.to(pixels))
            seen.insert(a.args().value(0).toInt());
        return seen.size() >= 2;
    })) << "the count moves";
    for (qint64 count : seen) {
        EXPECT_GE(count, kSimPixelsPerLine - DacCounters::kPixelJitter);
        EXPECT_LE(count, kSimPixelsPerLine + DacCounters::kPixelJitter);
    }
    const auto lines = controller.to(dac_protocol::base(3) + "/" + dac_protocol::kLineCount);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().args(), OscArgs{kSimLinesPerFrame});
    EXPECT_NEAR(double(device.value(pixels)->value(0).toInt()), kSimPixelsPerLine, DacCounters::kPixelJitter)
        << "stored, so a query agrees with the reports";
}
