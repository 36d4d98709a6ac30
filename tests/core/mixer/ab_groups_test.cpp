// The A/B grouping of a send's mixer cells: a tap moves a group between cells and never leaves two
// cells of a send in one group, and the weights the crossfader gives each cell.

#include "mixer/ab_groups.h"

#include <gtest/gtest.h>

TEST(ABGroupsTest, TapMovesAGroupAndATapOnItsOwnGroupUngroups)
{
    ABGroups groups;
    groups.tap(1, 2, ABGroup::a);
    groups.tap(1, 3, ABGroup::b);
    groups.tap(2, 2, ABGroup::a); // another send's cells are its own
    groups.tap(1, 4, ABGroup::a);
    EXPECT_EQ(groups.group(1, 4), ABGroup::a);
    EXPECT_EQ(groups.group(1, 2), ABGroup::none) << "A left the cell that held it";
    EXPECT_EQ(groups.group(1, 3), ABGroup::b);
    EXPECT_EQ(groups.group(2, 2), ABGroup::a);

    groups.tap(1, 4, ABGroup::a);
    EXPECT_EQ(groups.group(1, 4), ABGroup::none);

    groups.tap(1, 3, ABGroup::a); // B's cell taking A gives up B
    EXPECT_EQ(groups.group(1, 3), ABGroup::a);
    EXPECT_FALSE(groups.hasBothGroups(1));
}

TEST(ABGroupsTest, OnlyASendWithBothGroupsMayCrossfade)
{
    ABGroups groups;
    EXPECT_FALSE(groups.hasBothGroups(1));
    groups.tap(1, 2, ABGroup::a);
    EXPECT_FALSE(groups.hasBothGroups(1));
    groups.tap(1, 1, ABGroup::b); // the send's own cell may hold a group too
    EXPECT_TRUE(groups.hasBothGroups(1));
    EXPECT_FALSE(groups.hasBothGroups(2));
    groups.tap(0, 1, ABGroup::a);
    groups.tap(4, 1, ABGroup::a);
    groups.tap(1, 5, ABGroup::a);
    EXPECT_EQ(groups.group(1, 5), ABGroup::none) << "cells outside the matrix are ignored";
    EXPECT_EQ(groups.group(1, 2), ABGroup::a);
}

TEST(ABGroupsTest, CellWeightsAtAQuarterCrossfade)
{
    // Cell (1, 2) in A, (1, 3) in B, (1, 4) ungrouped keeps its own opacity (weight 1 is unused).
    EXPECT_DOUBLE_EQ(cellWeight(ABGroup::a, 0.25), 0.75);
    EXPECT_DOUBLE_EQ(cellWeight(ABGroup::b, 0.25), 0.25);
    EXPECT_DOUBLE_EQ(cellWeight(ABGroup::none, 0.25), 1.0);
}
