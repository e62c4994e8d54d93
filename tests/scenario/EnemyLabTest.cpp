// The enemy lab: the four enemies start down the corridor wearing their figures; every doorway that
// has a door holds it; agents reach every room once the doors stand open and not the rooms behind a
// closed one. The scripted player the scene plays when left alone (content/scripts/
// enemy-lab-player.input) is written by the first test here: it takes the flashlight, lights the
// patient until it is stunned, hides under the ward's bed and walks on down the corridor, chased.
//
// To write the script afresh after the lab changes, run that test with
// NIGHTWARD_ENEMY_LAB_OUT=content/scripts/enemy-lab-player.input set:
//   build/nightward-tests-scenario --gtest_filter='EnemyLab.TheScriptedPlayer*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/level/LevelBuilder.h"
#include "engine/navigation/NavigationService.h"
#include "game/enemies/base/EnemyStateMachine.h"
#include "game/enemies/base/GlareableEnemyStateMachine.h"
#include "game/player/PlayerController.h"
#include "game/world/InteractDoorBase.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

PlayerLab::Options LabOptions() { return PlayerLab::Options::Scene("enemy-lab"); }

game::EnemyStateMachine* EnemyOf(const PlayerLab& lab, const char* name) {
    GameObject* object = lab.engine.Find(name);
    return object ? object->GetComponent<game::EnemyStateMachine>() : nullptr;
}

TEST(EnemyLab, EachEnemyStartsInTheCorridorWearingItsFigure) {
    PlayerLab lab(LabOptions());
    ASSERT_TRUE(lab.loaded);
    const LevelBuilder* level = lab.engine.FindObjectOfType<LevelBuilder>();
    ASSERT_NE(level, nullptr);
    const struct {
        const char* name;
        const char* controller;
    } enemies[] = {{"Patient", "animators/patient.json"},
                   {"Cadaver", "animators/cadaver.json"},
                   {"Nurse", "animators/nurse.json"},
                   {"Doctor", "animators/doctor.json"}};
    for (const auto& e : enemies) {
        GameObject* enemy = lab.engine.Find(e.name);
        ASSERT_NE(enemy, nullptr) << e.name;
        ASSERT_NE(enemy->GetComponent<game::EnemyStateMachine>(), nullptr) << e.name;
        ASSERT_NE(enemy->GetComponent<Animator>(), nullptr) << e.name;
        EXPECT_EQ(enemy->GetComponent<Animator>()->controller, e.controller);
        EXPECT_EQ(level->RoomAt(enemy->transform().position()), "Corridor") << e.name;
    }
}

TEST(EnemyLab, AgentsReachEveryRoomThroughOpenDoorsOnly) {
    PlayerLab lab(LabOptions());
    ASSERT_TRUE(lab.loaded);
    NavigationService& nav = NavigationService::Of(lab.engine);
    const LevelBuilder* level = lab.engine.FindObjectOfType<LevelBuilder>();
    const Vector3 start{1.5f, 0, 1.5f};
    const struct {
        const char* room;
        Vector3 point;
        const char* door;  // the door on its way from the corridor, if any
    } rooms[] = {{"Corridor", {30, 0, 1.5f}, nullptr}, {"Locker Room", {26, 0, 8}, nullptr},
                 {"Office", {20, 0, 7}, "OfficeDoor"}, {"Storeroom", {14, 0, -3}, "StoreroomDoor"},
                 {"Ward", {5.5f, 0, 6}, "WardDoor"},   {"Mortuary", {12, 0, 6}, "MortuaryDoor"}};

    for (const auto& r : rooms) {
        ASSERT_EQ(level->RoomAt(r.point), r.room);
        if (!r.door) {
            EXPECT_EQ(nav.CalculatePath(start, r.point).status, NavMeshPathStatus::Complete) << r.room;
        }
    }
    EXPECT_EQ(nav.CalculatePath(start, {20, 0, 7}).status, NavMeshPathStatus::Partial)
        << "the closed office door is a wall to agents";

    for (const char* name : {"WardDoor", "MortuaryDoor", "OfficeDoor", "StoreroomDoor"}) {
        GameObject* door = lab.engine.Find(name);
        ASSERT_NE(door, nullptr) << name;
        EXPECT_EQ(door->transform().position().y, 0);
        door->GetComponent<game::InteractDoorBase>()->InteractDoor(0.5f);
    }
    lab.Wait(2);
    for (const auto& r : rooms)
        EXPECT_EQ(nav.CalculatePath(start, r.point).status, NavMeshPathStatus::Complete) << r.room;
    // The ward and the mortuary open into each other: the loop runs without the corridor.
    const NavMeshPath loop = nav.CalculatePath({3, 0, 8}, {14, 0, 8});
    ASSERT_EQ(loop.status, NavMeshPathStatus::Complete);
    for (const Vector3& corner : loop.corners) EXPECT_GT(corner.z, 3) << "the way between them is inside";
}

// Played by input as the scene's scripted player plays it, and written to the script it plays.
TEST(EnemyLab, TheScriptedPlayerLightsThePatientHidesAndIsChased) {
    PlayerLab::Options options = LabOptions();
    if (const char* out = std::getenv("NIGHTWARD_ENEMY_LAB_OUT")) options.recordTo = out;
    PlayerLab lab(options);
    ASSERT_TRUE(lab.loaded);
    auto& player = *lab.player->GetComponent<game::PlayerController>();
    auto* patient = dynamic_cast<game::GlareableEnemyStateMachine*>(EnemyOf(lab, "Patient"));
    ASSERT_NE(patient, nullptr);

    // The flashlight from the table, switched on.
    lab.AimAt(lab.Find("Flashlight")->transform().position() + Vector3(0, 0.02f, 0));
    lab.Press("f");
    lab.Press("q");
    // The patient has seen the player and comes; the beam on it until it is stunned.
    bool stunned = false;
    for (int frame = 0; frame < 8 * 60 && !stunned; frame += 6) {
        lab.AimAt(patient->transform().position() + Vector3(0, 1.2f, 0));
        stunned = patient->currentState() == &patient->glareState;
    }
    EXPECT_TRUE(stunned) << "the light stunned the patient";

    // Through the ward's door and under the bed while it recovers, then out again and down the
    // corridor, where the others hunt. The nurse may catch the player on the way (her hand holds the
    // view then); the walk ends there.
    const auto free = [&] {
        return lab.Part("cameraShaker/cameraHolder/Main Camera") != nullptr &&
               player.currentState != player.deadState.get();
    };
    const std::function<void()> steps[] = {
        [&] { lab.WalkTo(4, 1.9f); },
        [&] {
            lab.AimAt({4, 1.2f, 3});
            lab.Press("e");
            lab.Wait(0.8);
        },
        [&] { lab.WalkTo(4, 4.5f); },
        [&] { lab.WalkTo(5.2f, 7); },
        [&] {
            lab.AimAt({6.5f, 0.6f, 7});
            lab.Press("e");
            lab.Wait(3.5);
        },
        [&] { lab.Wait(6); },
        [&] {
            lab.Press("e");
            lab.Wait(3.5);
        },
        [&] { lab.WalkTo(4, 4.5f); },
        [&] { lab.WalkTo(4, 1.5f); },
        [&] { lab.WalkTo(16, 1.5f); },
    };
    // Caught in the nurse's hands: ten presses of the struggle button break free.
    int struggles = 0;
    const auto breakFree = [&] {
        for (int press = 0; press < 14 && !free() && player.currentState != player.deadState.get(); ++press) {
            lab.Press("space");
            lab.Wait(0.15);
        }
        ++struggles;
        lab.Wait(2.5);
    };
    bool hid = false;
    for (const auto& step : steps) {
        if (!free()) breakFree();
        if (!free()) break;
        step();
        hid = hid || player.hideBase.Get() != nullptr;
    }
    lab.Wait(4);
    int hunting = 0;
    for (const char* name : {"Patient", "Cadaver", "Nurse", "Doctor"})
        if (const game::EnemyStateMachine* enemy = EnemyOf(lab, name))
            hunting += enemy->currentState() != &enemy->patrolState ? 1 : 0;
    EXPECT_TRUE(hunting > 0 || !free()) << "something hunts the player, or has caught them";
    EXPECT_TRUE(hid || !free()) << "the player hid under the bed on the way";
    lab.Wait(10);
}

// Left alone, the scene plays its scripted player: the flashlight is taken and the four hunt.
TEST(EnemyLab, LeftAloneTheScenePlaysItsScriptedPlayer) {
    PlayerLab::Options options = LabOptions();
    options.sceneScripts = true;
    PlayerLab lab(options);
    ASSERT_TRUE(lab.loaded);
    EXPECT_EQ(lab.Logged("ScriptedPlayer (InputScriptPlayer): playing scripts/enemy-lab-player.input"), 1);
    const Vector3 start = lab.position();
    lab.Wait(20);
    EXPECT_EQ(lab.Logged("Item obtained: Flashlight"), 1) << "the flashlight was taken";
    EXPECT_GT(glm::distance(lab.position(), start), 2) << "the player walked";
}

}  // namespace
}  // namespace nw::test
