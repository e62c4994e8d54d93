// The player lab walked by input: out of the ward, across the corridor, into the store room; the walls
// hold the player in.
#include <gtest/gtest.h>

#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

TEST(PlayerLabWalk, TheWardTheCorridorAndTheStoreRoomAreOneWalkApart) {
    PlayerLab lab;
    ASSERT_TRUE(lab.loaded);
    ASSERT_NE(lab.player, nullptr);
    EXPECT_NEAR(lab.yaw(), 180, 0.5f) << "waking facing the table";
    lab.Turn(180);
    lab.Hold("w", 56);  // 2.8 m north, level with the doorways
    EXPECT_NEAR(lab.position().z, 5, 0.05f);
    lab.TouchTurn(-90);  // a thumb on the right of the screen turns the same way
    lab.Hold("w", 180);  // 9 m west: through the doorway, across the corridor, into the store room
    EXPECT_NEAR(lab.position().x, -4.5f, 0.05f) << "in the store room";
    EXPECT_NEAR(lab.position().z, 5, 0.05f) << "straight through both doorways";
    lab.Hold("w", 120);
    // The west wall's face is at x = -7.43; the capsule's radius is 0.3.
    EXPECT_NEAR(lab.position().x, -7.13f, 0.02f) << "held by the store room's west wall";
}

}  // namespace
}  // namespace nw::test
