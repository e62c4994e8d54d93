// The enemy lab: its four mannequins stand where the enemies start, each a single entry wearing its
// figure; every doorway that has a door holds it; agents reach every room once the doors stand open and
// not the rooms behind a closed one; a player walks the dark corridor to the locker room and hides.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/level/LevelBuilder.h"
#include "engine/navigation/NavigationService.h"
#include "game/player/PlayerController.h"
#include "game/world/InteractDoorBase.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

PlayerLab::Options LabOptions() { return PlayerLab::Options::Scene("enemy-lab"); }

TEST(EnemyLab, EachMannequinStandsInTheCorridorWearingItsFigure) {
    PlayerLab lab(LabOptions());
    ASSERT_TRUE(lab.loaded);
    const LevelBuilder* level = lab.engine.FindObjectOfType<LevelBuilder>();
    ASSERT_NE(level, nullptr);
    const struct {
        const char* name;
        const char* controller;
    } mannequins[] = {{"PatientMannequin", "animators/patient.json"},
                      {"CadaverMannequin", "animators/cadaver.json"},
                      {"NurseMannequin", "animators/nurse.json"},
                      {"DoctorMannequin", "animators/doctor.json"}};
    for (const auto& m : mannequins) {
        GameObject* mannequin = lab.engine.Find(m.name);
        ASSERT_NE(mannequin, nullptr) << m.name;
        EXPECT_EQ(mannequin->transform().parent(), nullptr) << "one entry of the scene, easy to swap";
        ASSERT_NE(mannequin->GetComponent<Animator>(), nullptr) << m.name;
        EXPECT_EQ(mannequin->GetComponent<Animator>()->controller, m.controller);
        EXPECT_EQ(level->RoomAt(mannequin->transform().position()), "Corridor") << m.name;
        EXPECT_LT(mannequin->transform().forward().x, -0.99f) << m.name << " faces down the corridor";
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

TEST(EnemyLab, APlayerWalksTheCorridorPastTheMannequinsAndHidesInTheLocker) {
    PlayerLab lab(LabOptions());
    ASSERT_TRUE(lab.loaded);
    auto& player = *lab.player->GetComponent<game::PlayerController>();
    lab.WalkTo(2, 0.5f);
    lab.WalkTo(28, 0.5f);
    EXPECT_GT(lab.position().x, 27) << "the mannequins leave the corridor's south side free";
    lab.WalkTo(29.5f, 8.4f);
    lab.AimAt({29.5f, 1.2f, 9.4f});
    lab.Press("e");
    lab.Wait(1.5);
    EXPECT_TRUE(player.IsPlayerDisable());
    EXPECT_FALSE(player.EnableTargetable()) << "hidden in the locker";
    EXPECT_TRUE(lab.Shown("ComeOut"));
}

}  // namespace
}  // namespace nw::test
