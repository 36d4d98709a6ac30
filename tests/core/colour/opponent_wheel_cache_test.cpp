#include "colour/opponent_wheel_cache.h"

#include "colour/wheel_images.h"

#include <gtest/gtest.h>

TEST(OpponentWheelCache, ReusesTheDiscWhileZMovesLessThanAHundredth)
{
    OpponentWheelCache cache;
    const QImage first = cache.image(32, 0.50);
    EXPECT_EQ(first, opponentWheelImage(32, 0.50));
    EXPECT_EQ(cache.image(32, 0.509).cacheKey(), first.cacheKey());
    EXPECT_EQ(cache.image(32, 0.4911).cacheKey(), first.cacheKey());
    EXPECT_EQ(cache.generations(), 1);

    struct Step {
        int size;
        double z;
        qreal dpr;
    };
    // Each request differs from the one before in one key.
    const Step steps[] = {{32, 0.52, 1.0}, {33, 0.52, 1.0}, {33, 0.52, 2.0}, {33, -1.5, 2.0}};
    int expected = 1;
    for (const Step &s : steps) {
        const QImage image = cache.image(s.size, s.z, s.dpr);
        EXPECT_EQ(cache.generations(), ++expected) << s.size << " " << s.z << " " << s.dpr;
        EXPECT_EQ(image.width(), int(s.size * s.dpr));
        EXPECT_EQ(image.devicePixelRatio(), s.dpr);
    }
    // The cache is of the last request: -1.495 is within 0.01 of -1.5 but not of anything before.
    cache.image(33, -1.495, 2.0);
    EXPECT_EQ(cache.generations(), expected);
}
