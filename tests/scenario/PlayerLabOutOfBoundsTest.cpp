// The broken floor at the corridor's south end: the player who walks into it is put back where they
// woke, facing the same way, and in control again; a board dropped into it goes back onto its table.
#include <gtest/gtest.h>

#include "game/player/PlayerController.h"
#include "game/player/states/PlayerBaseState.h"
#include "game/world/InteractPickupBase.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

struct PlayerLabOutOfBounds : ::testing::Test {
    PlayerLab lab;
    game::PlayerController* player = nullptr;

    void SetUp() override {
        ASSERT_TRUE(lab.loaded);
        player = lab.player->GetComponent<game::PlayerController>();
        ASSERT_NE(player, nullptr);
    }
    // From the ward to the corridor, then `frames` of walking south towards the broken floor.
    void GoSouth(int frames) {
        lab.AimAt({4.5f, 1.62f, 5});
        lab.Hold("w", 56);
        lab.AimAt({0, 1.62f, 5});
        lab.Hold("w", 90);
        lab.AimAt({0, 1.62f, 0});
        lab.Hold("w", frames);
    }
};

TEST_F(PlayerLabOutOfBounds, WalkingIntoTheBrokenFloorPutsThePlayerBackWhereTheyWoke) {
    const Vector3 woke = lab.position();
    const float facing = lab.yaw();
    GoSouth(0);
    lab.KeyDown("w");  // on south until the floor gives way
    for (int frame = 0; frame < 120 && lab.Logged("Player is out of bounds") == 0; ++frame) lab.engine.Step();
    lab.KeyUp("w");
    ASSERT_EQ(lab.Logged("Player is out of bounds"), 1);
    EXPECT_NEAR(lab.position().x, woke.x, 0.01f) << "back in the ward";
    EXPECT_NEAR(lab.position().z, woke.z, 0.01f);
    EXPECT_NEAR(lab.yaw(), facing, 0.5f) << "facing the table again";
    EXPECT_EQ(player->currentState, player->controlState.get()) << "and in control";
    lab.Hold("w", 10);
    EXPECT_LT(lab.position().z, woke.z) << "walking on as before";
}

TEST_F(PlayerLabOutOfBounds, ABoardDroppedIntoTheBrokenFloorGoesBackOntoItsTable) {
    GameObject* board = lab.Find("WardTableItems/MapBoard");
    ASSERT_NE(board, nullptr);
    const Vector3 onTable = board->transform().position();
    lab.AimAt(onTable + Vector3(0, 0.02f, 0));
    lab.Press("e");
    ASSERT_EQ(player->currentState, player->pickupState.get());
    GoSouth(60);  // to two metres from the south wall, just short of the broken floor
    ASSERT_NEAR(lab.position().z, 2, 0.05f);
    lab.Turn(0, 60 - lab.movement->verticalAxis);  // held out over the pit
    ASSERT_LT(board->transform().position().z, 1.6f);
    lab.Press("e");
    lab.Wait(1);
    EXPECT_EQ(lab.Logged("MapBoard is out of bounds"), 1);
    EXPECT_LT(glm::length(board->transform().position() - onTable), 0.01f) << "back on the table";
    EXPECT_EQ(player->currentState, player->controlState.get());
}

}  // namespace
}  // namespace nw::test
