// The player lab walked by input: out of the ward, down the corridor, into the store room; the walls
// hold the player in.
#include <gtest/gtest.h>

#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

TEST(PlayerLabWalk, TheWardTheCorridorAndTheStoreRoomAreOneWalkApart) {
    PlayerLab lab;
    ASSERT_TRUE(lab.loaded);
    ASSERT_NE(lab.player, nullptr);
    EXPECT_NEAR(lab.position().x, 6, 1e-3f);
    lab.Hold("w", 180);  // facing west: through the doorway, across the corridor, into the store room
    EXPECT_LT(lab.position().x, -2) << "in the store room";
    EXPECT_NEAR(lab.position().z, 5, 0.05f);
    lab.Hold("w", 240);
    EXPECT_GT(lab.position().x, -7.5f + 0.3f - 0.05f) << "held by the store room's west wall";
    lab.Turn(90);
    EXPECT_NEAR(lab.yaw(), 0, 1) << "now facing north";
}

}  // namespace
}  // namespace nw::test
