/*
 * Checks that address_space::topLevelBranchOf maps each address in a table to the one branch
 * prefix listed, or to none, and that a nested branch taken from branches() contains an address
 * deeper down.
 */
#include "registry/address_space.h"

#include <gtest/gtest.h>

TEST(AddressSpace, AddressesFallUnderTheirBranchAndNoOther)
{
    struct Case {
        const char *address;
        const char *branch; // null: under no top-level branch
    };
    // Prefixes ending in a slash take the addresses below them, while the others match only whole,
    // so '/assets/usagex' and the bare '/send/' find nothing.
    const Case cases[] = {
        {"/sync", "/sync"},
        {"/sync_mode", "/sync_mode"}, // not the handshake
        {"/send/1/color/grade/shadows/lift", "/send/"},
        {"/dac/2/csc/r2r", "/dac/"},
        {"/assets/usage", "/assets/usage"},
        {"/assets/usagex", nullptr},
        {"/config/reset", "/config/reset"},
        {"/send/", nullptr}, // a branch is not an address
        {"/csc/r2r", nullptr},
        {"/sends/1", nullptr},
        {"/analog_format/color_matrix", "/analog_format/"},
    };
    for (const Case &c : cases) {
        const address_space::Branch *branch = address_space::topLevelBranchOf(c.address);
        if (c.branch)
            EXPECT_TRUE(branch && branch->prefix == c.branch) << c.address;
        else
            EXPECT_EQ(branch, nullptr) << c.address << " falls under " << (branch ? branch->prefix.toStdString() : "");
    }
    // The first branch marked nested is taken, and it is expected to hold the csc address two
    // levels below /dac/.
    const auto csc = std::find_if(address_space::branches().begin(), address_space::branches().end(),
                                  [](const address_space::Branch &b) { return b.nested; });
    ASSERT_NE(csc, address_space::branches().end());
    EXPECT_TRUE(address_space::contains(*csc, "/dac/2/csc/r2r"));
}
