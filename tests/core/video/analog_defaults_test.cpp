/*
 * Checks that seeding the analog format parameters fills resolution, colorspace and interlaced
 * with their defaults but leaves alone a framerate the device has already reported.
 */
#include "registry/osc_registry.h"
#include "video/analog_defaults.h"

#include <gtest/gtest.h>

TEST(AnalogDefaults, SeedsEmptyAddressesButKeepsWhatTheDeviceReported)
{
    OscRegistry registry;
    registry.registerAddress("/analog_format/framerate");
    // This dispatch stands for a device report of 50, which seeding must keep.
    registry.dispatch("/analog_format/framerate", {OscValue(50.0)});

    seedAnalogFormatDefaults(registry);

    EXPECT_EQ(registry.param("/analog_format/resolution")->value, OscArgs{OscValue("1920x1080")});
    EXPECT_EQ(registry.param("/analog_format/framerate")->value, OscArgs{OscValue(50.0)});
    EXPECT_EQ(registry.param("/analog_format/colorspace")->value, OscArgs{OscValue("YUV")});
    EXPECT_EQ(registry.param("/analog_format/interlaced")->value, OscArgs{OscValue(false)});
}
