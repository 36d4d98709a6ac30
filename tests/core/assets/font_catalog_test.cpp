// The font catalog: info replies parsed strictly, a partial catalog completed by re-asking the
// count (and then only the missing entries), and the seeded device's fonts loaded end to end.

#include "assets/font_catalog.h"
#include "link/network.h"
#include "registry/osc_registry.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/device_link.h"
#include "support/fast_timing.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <random>

using namespace std::chrono_literals;

namespace {

// Builds an info description from family, variant and size list, joined by U+001F, the unit
// separator the parser splits on.
QString info(const char *family, const char *variant, const char *sizes)
{
    return QStringList{family, variant, sizes}.join(QChar(0x1F));
}

// registry is declared first because net and catalog are built from it, and members are
// constructed in declaration order.
class FontCatalogTest : public ::testing::Test {
protected:
    void connectTo(SimDevice &target) { ASSERT_TRUE(linkTo(net, target)); }

    // A short retry interval keeps each re-ask cycle to tens of milliseconds.
    static constexpr std::chrono::milliseconds kRetryInterval{60};
    OscRegistry registry;
    Network net{registry, fastLinkTiming()};
    FontCatalog catalog{registry, kRetryInterval};
};

} // namespace

// Each case is one info reply. A valid reply needs an integer, non-negative index and a string
// with at least three separated fields.
TEST(FontCatalogInfo, AcceptsOnlyIndexAndThreeFieldsAndKeepsPositiveSizes)
{
    const QString us(QChar(0x1F));
    // In the sizes field, empty, non-numeric and negative items are dropped but the entry is kept;
    // a floating index refuses the whole reply.
    const struct {
        const char *what;
        OscArgs args;
        std::optional<FontEntry> entry;
    } cases[] = {
        {"well formed", {2, info("Inter", "Bold", "12,16")}, FontEntry{2, "Inter", "Bold", {12, 16}}},
        {"sizes cleaned", {0, info("A", "B", "12,,24,x,-8")}, FontEntry{0, "A", "B", {12, 24}}},
        {"extra fields ignored", {1, info("A", "B", "9") + us + "more"}, FontEntry{1, "A", "B", {9}}},
        {"two fields", {0, "A" + us + "B"}, std::nullopt},
        {"index not an integer", {0.0, info("A", "B", "9")}, std::nullopt},
        {"description not a string", {0, 5}, std::nullopt},
        {"one argument", {0}, std::nullopt},
        {"negative index", {-1, info("A", "B", "9")}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FontCatalog::parseInfo(c.args), c.entry) << c.what;
}

TEST_F(FontCatalogTest, PartialCatalogAsksTheCountAgainThenOnlyTheMissingEntry)
{
    SimDevice device; // no font services: the test answers through the registry itself
    connectTo(device);
    int countRequests = 0;
    QList<qint64> infoRequests;
    // Records what the catalog sends: how often it asks for the count, and which indices it asks
    // info for.
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address, const OscArgs &args) {
        if (address == "/assets/fonts/count")
            ++countRequests;
        else if (address == "/assets/fonts/info" && !args.isEmpty())
            infoRequests.append(args[0].toInt());
    });
    int notified = 0;
    QObject::connect(&catalog, &FontCatalog::changed, [&] { ++notified; });

    catalog.loadWith(net);
    ASSERT_TRUE(waitUntil([&] { return countRequests == 1; }));
    // A count of 3 makes the catalog ask info for each of indices 0 to 2.
    registry.dispatch("/assets/fonts/count", {3});
    ASSERT_TRUE(waitUntil([&] { return infoRequests.size() == 3; }));
    registry.dispatch("/assets/fonts/info", {0, info("Inter", "Regular", "12")});
    registry.dispatch("/assets/fonts/info", {2, info("Inter", "Bold", "16")});
    registry.dispatch("/assets/fonts/info", {7, info("Late", "Reply", "16")}); // outside the slots
    EXPECT_FALSE(catalog.isLoaded());
    // Two accepted entries give two notifications. Index 7 changed nothing, and slot 1 is still
    // empty.
    EXPECT_EQ(notified, 2);

    ASSERT_TRUE(waitUntil([&] { return countRequests == 2; })) << "the retry re-asks the count";
    registry.dispatch("/assets/fonts/count", {3});
    ASSERT_TRUE(waitUntil([&] { return infoRequests.size() == 4; }));
    // Only slot 1 is asked again, because slots 0 and 2 are already filled.
    EXPECT_EQ(infoRequests.last(), 1);
    registry.dispatch("/assets/fonts/info", {1, info("Mono", "Regular", "12")});

    EXPECT_TRUE(catalog.isLoaded());
    // Inter has two entries, yet families lists each family only once.
    EXPECT_EQ(catalog.families(), (QStringList{"Inter", "Mono"}));
    ASSERT_EQ(catalog.variantsOf("Inter").size(), 2);
    EXPECT_EQ(catalog.variantsOf("Inter")[1].variant, "Bold");
    EXPECT_EQ(catalog.entryByIndex(1)->family, "Mono");
    // Index 3 lies past the count of 3.
    EXPECT_FALSE(catalog.entryByIndex(3));
    ASSERT_TRUE(roundTrip(net, registry)); // a count already on its way has arrived
    const int atLoad = countRequests;
    spin(4 * kRetryInterval); // time for retries that should not come
    ASSERT_TRUE(roundTrip(net, registry));
    EXPECT_EQ(countRequests, atLoad) << "a loaded catalog stops retrying";
}

TEST_F(FontCatalogTest, ChangedCountEmptiesTheSlotsAndZeroMeansLoaded)
{
    SimDevice device;
    connectTo(device);
    catalog.loadWith(net);
    registry.dispatch("/assets/fonts/count", {1});
    registry.dispatch("/assets/fonts/info", {0, info("A", "B", "12")});
    EXPECT_TRUE(catalog.isLoaded());
    // A different count discards the entries already held, so the catalog is no longer loaded.
    registry.dispatch("/assets/fonts/count", {2});
    EXPECT_FALSE(catalog.isLoaded());
    EXPECT_TRUE(catalog.entries().isEmpty());

    int notified = 0;
    QObject::connect(&catalog, &FontCatalog::changed, [&] { ++notified; });
    // A count of zero needs no info replies. The catalog is loaded at once and notifies exactly
    // once.
    registry.dispatch("/assets/fonts/count", {0});
    EXPECT_TRUE(catalog.isLoaded());
    EXPECT_EQ(notified, 1);
}

TEST_F(FontCatalogTest, GarbageCountsAndInfosAreIgnored)
{
    SimDevice device;
    connectTo(device);
    catalog.loadWith(net);
    // Empty, text, negative, very large and floating counts are all refused.
    for (const OscArgs &garbage : {OscArgs{}, OscArgs{"3"}, OscArgs{-4}, OscArgs{qint64(0x7FFFFFFF)}, OscArgs{2.0}})
        registry.dispatch("/assets/fonts/count", garbage);
    EXPECT_FALSE(catalog.isLoaded()) << "no count taken";

    // A fixed seed makes any failure repeat.
    std::mt19937 random(5);
    registry.dispatch("/assets/fonts/count", {4});
    for (int round = 0; round < 500; ++round) {
        QString text;
        for (int i = 0; i < int(random() % 20); ++i)
            text += QChar(char16_t(random() % 3 == 0 ? 0x1F : 0x20 + random() % 90));
        // Indices run from -2 to 6, around the 4 slots. The text mixes printable characters with
        // separators, so it is often malformed.
        registry.dispatch("/assets/fonts/info", {qint64(random() % 9) - 2, text});
    }
    // Every entry that survives must lie inside the count and carry only positive sizes.
    for (const FontEntry &e : catalog.entries()) {
        EXPECT_LT(e.index, 4);
        for (int size : e.sizes)
            EXPECT_GT(size, 0);
    }
}

TEST_F(FontCatalogTest, LoadsTheSeededFontsOfTheSimulatedDevice)
{
    SimDevice device;
    SimSetup setup;
    // The seeded flash gives the device fonts to report. The device's own services answer, so
    // nothing is dispatched by hand.
    setup.flash.seed = true;
    installDeviceServices(device, setup);
    connectTo(device);
    catalog.loadWith(net);
    ASSERT_TRUE(waitUntil([&] { return catalog.isLoaded(); }));
    EXPECT_FALSE(catalog.entries().isEmpty());
    for (const FontEntry &e : catalog.entries())
        EXPECT_FALSE(e.sizes.isEmpty()) << e.family.toStdString();
}
