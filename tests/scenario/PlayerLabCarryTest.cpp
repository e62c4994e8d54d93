// Carrying the ward's floor-plan board: picked up from the table it hangs in front of the view,
// stops at the wall it is walked into instead of passing through, and is put down with the interact
// key or the cancel button.
#include <gtest/gtest.h>

#include "game/player/PlayerController.h"
#include "game/player/states/PlayerBaseState.h"
#include "game/world/InteractPickupBase.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

TEST(PlayerLabCarry, TheBoardIsCarriedBeforeTheViewStopsAtTheWallAndIsPutDownByKeyOrButton) {
    PlayerLab lab;
    ASSERT_TRUE(lab.loaded);
    auto* player = lab.player->GetComponent<game::PlayerController>();
    GameObject* board = lab.Find("WardTableItems/MapBoard");
    ASSERT_TRUE(player && board);
    auto* prop = board->GetComponent<game::InteractPickupBase>();
    ASSERT_NE(prop, nullptr);

    lab.AimAt(board->transform().position() + Vector3(0, 0.02f, 0));
    EXPECT_EQ(lab.TextOf("Aim/AimLabel"), prop->ContextName()) << "the board is named";
    lab.Press("e");
    ASSERT_EQ(player->currentState, player->pickupState.get());
    EXPECT_EQ(
        player->cancelContextButtons().at(game::CancelButtonContextName::PickableObject).Get() != nullptr,
        true)
        << "a cancel button to put it down";
    const Vector3 held =
        lab.eye() + lab.Part("cameraShaker/cameraHolder/Main Camera")->transform().forward() * 1.0f;
    EXPECT_LT(glm::length(board->transform().position() - held), 0.01f) << "a metre before the view";

    // Towards the ward's west wall, its face at x = 1.57: the board goes no further than the wall.
    lab.Turn(90, -lab.movement->verticalAxis);  // level, facing west
    lab.Hold("w", 60);
    EXPECT_NEAR(lab.position().x, 1.57f + 0.3f, 0.02f) << "the player against the wall";
    EXPECT_NEAR(board->transform().position().x, 1.57f, 0.02f)
        << "held flat against the wall, not through it";

    lab.Press("e");
    EXPECT_EQ(player->currentState, player->controlState.get());
    EXPECT_TRUE(prop->IsDropped());
    EXPECT_EQ(player->cancelContextButtons().at(game::CancelButtonContextName::PickableObject).Get(),
              nullptr);
    lab.Wait(1.5);
    EXPECT_LT(board->transform().position().y, 0.4f) << "fallen down by the wall";

    // A step back, picked up again from the floor and put down with the on-screen cancel button.
    lab.Hold("s", 20);
    lab.AimAt(board->transform().position());
    lab.Press("e");
    ASSERT_EQ(player->currentState, player->pickupState.get());
    lab.Tap(lab.OnScreen("Cancel/CancelButton"));
    EXPECT_EQ(player->currentState, player->controlState.get()) << "the cancel button puts it down";
    EXPECT_TRUE(prop->IsDropped());
}

}  // namespace
}  // namespace nw::test
