// A room with a floor and walls, a flashlight and a phone on a table, a crate to carry, a newspaper
// to read and a door, played by input: what a player does, and what the player would see.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/player/states/PlayerBaseState.h"
#include "tests/support/PlayerRig.h"

namespace nw::game {
namespace {

using test::kEyeHeight;
using test::PlayerRig;
using test::TestInteractable;

struct PlayerRoom : ::testing::Test {
    Engine engine;
    PlayerRig rig{engine};
    PlayerController& player = *rig.player;

    PlayerRoom() {
        rig.Wall({0, -0.5f, 0}, {12, 1, 12});   // the floor
        rig.Wall({0, 1.5f, 4.5f}, {12, 3, 1});  // north wall, its face at z = 4
        rig.Wall({4.5f, 1.5f, 0}, {1, 3, 12});  // east wall, its face at x = 4
        rig.Frame();
    }
    // The movement controller's turn, as a drag would give it.
    void Face(float yawDegrees) {
        rig.playerObject->transform().SetRotation(math::Euler(0, yawDegrees, 0));
        rig.Frame();
    }
};

TEST_F(PlayerRoom, TakeTheFlashlightAndThePhoneCarryACrateToTheWallAndReadTheNews) {
    test::CountingItem& flashlight = rig.Item(ItemType::Flashlight, {0, kEyeHeight, 1});
    rig.Frame();
    EXPECT_EQ(rig.contextName->text, flashlight.ContextName());
    rig.Press("f");
    rig.Press("q");
    EXPECT_TRUE(rig.flashlight->isFlashlightOn) << "the light works as soon as it is taken";

    rig.Item(ItemType::Handphone, {1, kEyeHeight, 1});
    Face(45);
    rig.Tap(PlayerRig::ScreenCentre());
    EXPECT_TRUE(rig.inventory->TryGetHandphone());

    // The crate lies to the east; carried, it follows the view and stops at the north wall.
    test::TestProp& crate = rig.Prop({1.5f, kEyeHeight, 0});
    Face(90);
    rig.Press("e");
    ASSERT_EQ(player.currentState, player.pickupState.get());
    Face(0);
    EXPECT_NEAR(crate.transform().position().z, 1.5f, 1e-3f);
    rig.playerObject->transform().SetPosition({0, 0, 3});  // walked up to the wall
    rig.Frame();
    EXPECT_NEAR(crate.transform().position().z, 4, 1e-3f) << "held against the wall, not through it";
    rig.Press("e");
    EXPECT_TRUE(crate.IsDropped());
    EXPECT_EQ(player.currentState, player.controlState.get());

    // The newspaper on the east wall: read, turned, put back.
    rig.playerObject->transform().SetPosition({2.5f, 0, 0});
    InteractInspectBase& paper = rig.Inspectable({3.8f, kEyeHeight, 0});
    Face(90);
    rig.Press("e");
    ASSERT_EQ(player.currentState, player.inspectState.get());
    rig.Wait(0.6);  // no game time passes meanwhile
    EXPECT_EQ(Time::timeScale(), 0);
    rig.Press("escape");
    EXPECT_EQ(player.currentState, player.controlState.get());
    EXPECT_EQ(paper.transform().position(), Vector3(3.8f, kEyeHeight, 0));

    // The phone, out and away again; the flashlight still answers afterwards.
    rig.Wait(1);
    rig.Press("tab");
    EXPECT_TRUE(player.isOpenHandphone);
    rig.Wait(1);
    player.Handphone();
    rig.Wait(1.1);
    rig.Press("q");
    EXPECT_FALSE(rig.flashlight->isFlashlightOn);
}

TEST_F(PlayerRoom, KilledThePlayerSeesTheFloorComeUpAndTheDeadEndingFollows) {
    TestInteractable& door = rig.Interactable({0, kEyeHeight, 2});
    player.TakeDamage(60);
    rig.Press("e");
    EXPECT_EQ(door.uses, 1) << "hurt but in control";
    player.TakeDamage(45);
    ASSERT_EQ(player.currentState, player.deadState.get());
    rig.Press("e");
    EXPECT_EQ(door.uses, 1);
    EXPECT_FALSE(player.EnableTargetable());

    GameObject* fall = player.cameraFall().Get();
    ASSERT_NE(fall, nullptr);
    rig.Wait(2.5);
    EXPECT_LT(fall->transform().position().y, 0.5f) << "on the floor";
    EXPECT_GT(fall->transform().position().y, 0) << "not through it";
    EXPECT_LT(fall->transform().position().z, 0) << "toppled backwards";
    EXPECT_EQ(rig.transition->lastRequest(), nullptr);
    rig.Wait(0.6);
    ASSERT_NE(rig.transition->lastRequest(), nullptr);
    EXPECT_EQ(rig.transition->lastRequest()->scene, SceneManagerEnum::Ending_Dead);
    EXPECT_TRUE(rig.Logged("Transition: Black to Ending_Dead asked"));
}

}  // namespace
}  // namespace nw::game
