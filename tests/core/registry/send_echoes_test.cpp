// Telling the device's echo of our own sends from news: an echo (in order or late) is recognised
// within float32 rounding and retires the older sends; anything else is news.

#include "registry/send_echoes.h"

#include <gtest/gtest.h>

TEST(SendEchoes, EchoesRetireTheirSendAndOlderOnesAndEverythingElseIsNews)
{
    SendEchoes echoes;
    const QString a = QStringLiteral("/send/1/color/lut/R");
    echoes.sent(a, {0.0, 0.0, 1.0, 1.0});
    echoes.sent(a, {0.0, 0.0, 0.1, 0.7, 1.0, 1.0});
    echoes.sent(a, {0.0, 0.0, 0.2, 0.7, 1.0, 1.0});

    EXPECT_FALSE(echoes.isEcho(QStringLiteral("/send/1/color/lut/G"), {0.0, 0.0, 1.0, 1.0})) << "another address";
    EXPECT_FALSE(echoes.isEcho(a, {0.0, 0.0, 0.5, 0.5, 1.0, 1.0})) << "never sent";
    EXPECT_FALSE(echoes.isEcho(a, {0.0, 0.0, 1.0})) << "a different length";
    EXPECT_EQ(echoes.pending(a), 3u);

    // The echo of the second send comes first (the first one's was lost): both are retired.
    EXPECT_TRUE(echoes.isEcho(a, {0, 0, double(float(0.1)), double(float(0.7)), 1, 1})) << "as float32, integers alike";
    EXPECT_EQ(echoes.pending(a), 1u);
    EXPECT_FALSE(echoes.isEcho(a, {0.0, 0.0, 1.0, 1.0})) << "an old value again: now it is news";
    EXPECT_TRUE(echoes.isEcho(a, {0.0, 0.0, 0.2, 0.7, 1.0, 1.0}));
    EXPECT_FALSE(echoes.isEcho(a, {0.0, 0.0, 0.2, 0.7, 1.0, 1.0})) << "each send is echoed once";

    const QString band = QStringLiteral("/band");
    echoes.sent(band, {1, 7, 255});
    EXPECT_FALSE(echoes.isEcho(band, {1, 7, "255"}));
    EXPECT_TRUE(echoes.isEcho(band, {1, 7.0, 255}));
    for (size_t i = 0; i < SendEchoes::kMaxPendingPerAddress + 10; ++i)
        echoes.sent(band, {int(i)});
    EXPECT_EQ(echoes.pending(band), SendEchoes::kMaxPendingPerAddress);
    EXPECT_FALSE(echoes.isEcho(band, {0})) << "the oldest was forgotten";
}
