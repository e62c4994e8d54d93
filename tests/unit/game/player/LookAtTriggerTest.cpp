/*
 * Checks triggers that sit on a player, wait until its yaw is within a tolerance of a target
 * angle, then spawn an object from a template and remove themselves. The back trigger aims half a
 * turn away from the facing it was armed at, the front trigger at that facing itself. Each test
 * arms a trigger, turns the player and steps the engine, then looks for the spawned object by its
 * name. The spawn's parent is the gameplay manager's main scene, or none when there is no manager.
 */
#include "game/player/LookAtTrigger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/GameplayManager.h"

namespace nw::game {
namespace {

// A player standing at (2, 0, 3) facing +Z, the scene root of a gameplay manager, and a scare template.
struct LookAtTriggerTest : ::testing::Test {
    Engine engine;
    GameObject& root = engine.CreateGameObject("MainScene");
    GameObject& player = engine.CreateGameObject("Player", &root.transform());
    TemplateRef scare = std::make_shared<FunctionTemplate>(
        "Scare",
        [](Engine& e, Transform* parent) -> GameObject& { return e.CreateGameObject("Scare", parent); });

    LookAtTriggerTest() {
        engine.CreateGameObject("GameplayManager").AddComponent<GameplayManager>().mainScene =
            root.transform();
        player.transform().SetPosition({2, 0, 3});
    }
    // What a jumpscare prop does: arm a look-behind trigger on the player.
    LookAtBackTrigger& ArmBehind() {
        // AddComponent already fixes the target angle from the present facing, as the window test
        // reads it before any step. Turn the player first and arm it afterwards.
        auto& trigger = player.AddComponent<LookAtBackTrigger>();
        trigger.tolerance = 50;
        trigger.triggerObject = scare;
        return trigger;
    }
    void Face(float yaw) {
        player.transform().SetEulerAngles({0, yaw, 0});
        engine.Step();
    }
    std::vector<GameObject*> Scares() const {
        std::vector<GameObject*> out;
        engine.ForEachObject([&](const GameObject& go) {
            if (go.name() == "Scare") out.push_back(const_cast<GameObject*>(&go));
        });
        return out;
    }
};

TEST_F(LookAtTriggerTest, ABackTriggerFiresOnceThePlayerHasTurnedRoundAndNeverAgain) {
    ArmBehind();
    // The window is 180 plus or minus 50, so 129.5 and 230.5 miss it by half a degree on either
    // side.
    for (float yaw : {0.f, 45.f, 90.f, 129.5f, 230.5f, 300.f}) {
        Face(yaw);
        EXPECT_TRUE(Scares().empty()) << "at yaw " << yaw;
    }
    Face(130.5f);
    const auto scares = Scares();
    ASSERT_EQ(scares.size(), 1u);
    // The player faces 130.5 by now, so a place worked out from its present facing would not be
    // (2, 0, 2).
    const Transform& spawned = scares[0]->transform();
    EXPECT_EQ(spawned.parent(), &root.transform()) << "under the scene root";
    EXPECT_NEAR(glm::distance(spawned.position(), Vector3(2, 0, 2)), 0, 1e-5f)
        << "one metre from the player, where its back was when armed";
    const Vector3 towardsPlayer = glm::normalize(player.transform().position() - spawned.position());
    EXPECT_NEAR(glm::dot(spawned.forward(), towardsPlayer), 1, 1e-5f) << "looking at the player";

    engine.Step();
    EXPECT_EQ(player.GetComponent<LookAtTrigger>(), nullptr) << "the trigger removed itself";
    for (float yaw : {180.f, 0.f, 180.f}) Face(yaw);
    EXPECT_EQ(Scares().size(), 1u);
}

TEST_F(LookAtTriggerTest, TheFiringWindowIsWithinToleranceOfTheTurnedRoundFacingOnEitherSide) {
    struct Case {
        float armedAt, turnedTo;
        bool fires;
    };
    // Armed at 300 the target is 480, which is 120 on the circle, so the window runs from 70 to
    // 170: 100 and 160 fire, 69.5 and 170.5 do not. Armed at 90 it runs from 220 to 320.
    const Case cases[] = {{0, 130.5f, true},   {0, 229.5f, true},    {0, 180, true},      {0, 129.5f, false},
                          {0, 230.5f, false},  {90, 300, true},      {90, 219.5f, false}, {300, 100, true},
                          {300, 69.5f, false}, {300, 170.5f, false}, {300, 160, true}};
    for (const Case& c : cases) {
        player.transform().SetEulerAngles({0, c.armedAt, 0});
        LookAtBackTrigger& trigger = ArmBehind();
        EXPECT_NEAR(trigger.triggerAngles.y, c.armedAt + 180, 1e-3f);
        Face(c.turnedTo);
        Face(c.turnedTo);  // the first step was the trigger's first frame; updates follow it
        EXPECT_EQ(player.GetComponent<LookAtBackTrigger>() == nullptr, c.fires)
            << "armed at " << c.armedAt << ", turned to " << c.turnedTo;
        // A trigger that did not fire would still be waiting in the next case and could fire
        // there, so it is taken off and a step is run.
        if (LookAtBackTrigger* left = player.GetComponent<LookAtBackTrigger>()) engine.Destroy(left);
        engine.Step();
    }
}

TEST_F(LookAtTriggerTest, AFrontTriggerFiresAtOnceInFrontOfItsOwnerAndWithoutASceneRootSpawnsAtTheTop) {
    engine.Destroy(&GameplayManager::Instance()->gameObject());
    engine.Step();
    player.transform().SetEulerAngles({0, 90, 0});
    auto& trigger = player.AddComponent<LookAtFrontTrigger>();
    trigger.tolerance = 10;
    trigger.triggerObject = scare;
    engine.Step();
    const auto scares = Scares();
    ASSERT_EQ(scares.size(), 1u);
    EXPECT_EQ(scares[0]->transform().parent(), nullptr) << "no gameplay manager: no scene root";
    EXPECT_NEAR(glm::distance(scares[0]->transform().position(), Vector3(3, 0, 3)), 0, 1e-5f);
}

TEST(LookAtTriggerAngles, DeltaAngleIsTheShortestSignedTurn) {
    EXPECT_FLOAT_EQ(LookAtTrigger::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(LookAtTrigger::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(LookAtTrigger::DeltaAngle(0, 540), 180);
    // Exactly half a turn could go either way; it comes out as 180 and not -180. Whole turns drop
    // out first, as with 540 above.
    EXPECT_FLOAT_EQ(LookAtTrigger::DeltaAngle(180, 0), 180);
    EXPECT_FLOAT_EQ(LookAtTrigger::DeltaAngle(90, 90), 0);
    EXPECT_FLOAT_EQ(LookAtTrigger::DeltaAngle(0, -190), 170);
}

}  // namespace
}  // namespace nw::game
