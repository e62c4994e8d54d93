// The doctor on the rig's floor: the doors he opens by touch, his forced opening every 30 s with a copy
// of himself in each doorway, and his way to a door when the player is out of reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/InteractDoorController.h"
#include "game/world/InteractLockableDoorBase.h"
#include "tests/unit/game/enemies/NurseDoctorRig.h"

namespace nw::test {
namespace {

// A door on the Door layer across the z axis, with its aim box, obstacle and "Open Point".
template <class T>
T& AddDoor(NurseDoctorRig& r, Vector3 at, std::string name = "Door") {
    Engine::CreationScope batch(r.engine);
    GameObject& object = r.engine.CreateGameObject(name);
    object.SetLayer(LayerMask::kDoor);
    object.transform().SetPosition(at);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({1, 2, 0.2f});
    box.SetCenter({0, 1, 0});
    auto& obstacle = object.AddComponent<NavMeshObstacle>();
    obstacle.SetCenter({0, 1, 0});
    obstacle.SetSize({1.2f, 2, 0.3f});
    r.engine.CreateGameObject("Open Point", &object.transform()).transform().SetLocalPosition({0, 0, -0.9f});
    T& door = object.AddComponent<T>();
    door.obstacle = &obstacle;
    return door;
}

int Clones(const game::InteractDoorBase& door) {
    return door.GetOpenPoint() ? static_cast<int>(door.GetOpenPoint()->children().size()) : 0;
}

// A doctor who stands still and sees nobody.
game::DokterAndesController& StillDoctor(NurseDoctorRig& r, Vector3 at) {
    auto& doctor = r.Doctor(at);
    doctor.patrolMovementSpeed = 0;
    doctor.targetDetectedRange = 0;
    doctor.detectionRange = 0;
    return doctor;
}

TEST(Doctor, EveryThirtySecondsHeForcesTheOpenableDoorsAroundThePlayerAndHimself) {
    NurseDoctorRig r;
    StillDoctor(r, {0, 0, -18});
    auto& byPlayer = AddDoor<game::InteractDoorController>(r, {0, 0, 5}, "ByPlayer");
    auto& locked = AddDoor<game::InteractLockableDoorUsingKeyController>(r, {3, 0, 5}, "Locked");
    auto& byDoctor = AddDoor<game::InteractDoorController>(r, {2, 0, -16}, "ByDoctor");
    auto& far = AddDoor<game::InteractDoorController>(r, {18, 0, 18}, "Far");
    const std::vector<game::InteractDoorBase*> all{&byPlayer, &locked, &byDoctor, &far};

    r.Wait(29.9);
    for (const auto* door : all) EXPECT_TRUE(door->isClosed) << door->gameObject().name() << " before 30 s";

    r.Wait(0.2);
    EXPECT_FALSE(byPlayer.isClosed) << "within 15 m of the player";
    EXPECT_FALSE(byDoctor.isClosed) << "within 15 m of him";
    EXPECT_TRUE(locked.isClosed) << "a locked door is not openable";
    EXPECT_TRUE(far.isClosed) << "beyond both reaches";
    EXPECT_EQ(Clones(byPlayer), 1);
    EXPECT_EQ(Clones(byDoctor), 1);
    EXPECT_EQ(Clones(locked) + Clones(far), 0);

    r.Wait(1.4);
    EXPECT_EQ(Clones(byPlayer), 1) << "the copy stands in the doorway for 1.7 s";
    r.Wait(0.4);
    EXPECT_EQ(Clones(byPlayer) + Clones(byDoctor), 0);

    // The next comes 30 s after the first, for the doors that are shut again.
    byPlayer.InteractDoor(0.5f);
    ASSERT_TRUE(byPlayer.isClosed);
    r.Wait(27.5);
    EXPECT_TRUE(byPlayer.isClosed);
    r.Wait(1.0);
    EXPECT_FALSE(byPlayer.isClosed);
    EXPECT_EQ(Clones(byPlayer), 1);
    EXPECT_EQ(Clones(byDoctor), 0) << "an open door is not forced again";
}

TEST(Doctor, OnlyTheFirstDoorWithinAMetreIsTriedAndOnlyWhenItIsOpenable) {
    struct Case {
        const char* name;
        bool firstLocked;
        bool firstJustUsed;
        bool secondDoor;
        bool firstOpens;
    };
    const Case cases[] = {
        {"an openable door opens", false, false, false, true},
        {"a locked door stays shut", true, false, false, false},
        {"a door used a moment ago refuses him and shows no copy", false, true, false, false},
        {"behind a locked first door the second is not tried", true, false, true, false},
        {"once the first stands open the second is never tried", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NurseDoctorRig r;
        StillDoctor(r, {5, 0, 0});
        game::InteractDoorBase* first =
            c.firstLocked
                ? static_cast<game::InteractDoorBase*>(
                      &AddDoor<game::InteractLockableDoorUsingKeyController>(r, {5, 0, 0.6f}, "First"))
                : &AddDoor<game::InteractDoorController>(r, {5, 0, 0.6f}, "First");
        game::InteractDoorBase* second =
            c.secondDoor ? &AddDoor<game::InteractDoorController>(r, {5.4f, 0, -0.6f}, "Second") : nullptr;
        if (c.firstJustUsed) {
            first->interactTimeHelper.UpdateTime();  // shut by the player just now, for the next 5 s
            first->interactTimeHelper.duration = 5;
        }
        r.Wait(0.2);
        EXPECT_EQ(!first->isClosed, c.firstOpens);
        EXPECT_EQ(Clones(*first), c.firstOpens ? 1 : 0);
        r.Wait(2.5);
        if (second) {
            EXPECT_TRUE(second->isClosed);
        }
        EXPECT_EQ(!first->isClosed, c.firstOpens) << "a door he opened is not closed again";
    }
}

TEST(Doctor, APlayerOutOfReachSendsHimToTheDoorHeThenOpens) {
    for (const bool withDoor : {true, false}) {
        SCOPED_TRACE(withDoor ? "a door in the wall" : "a wall without a door");
        NurseDoctorRig r;
        // A wall across the floor 5 m ahead of the player, with a doorway in the middle or none.
        if (withDoor) {
            r.Wall({-10.3f, 0, 5}, {19.4f, 3, 0.2f});
            r.Wall({10.3f, 0, 5}, {19.4f, 3, 0.2f});
        } else {
            for (const float x : {-15.0f, -5.0f, 5.0f, 15.0f}) r.Wall({x, 0, 5}, {10.2f, 3, 0.2f});
        }
        game::InteractDoorController* door =
            withDoor ? &AddDoor<game::InteractDoorController>(r, {0, 0, 5}) : nullptr;
        auto& doctor = r.Doctor({0, 0, 10});  // facing the player through the wall
        r.Frame();
        ASSERT_EQ(doctor.currentState(), &doctor.dokterAndesTargetDetectedState) << "he has seen the player";
        // While the player cannot be reached his goal is the end of his path by the doorway (and, once
        // that is reachable, the player again): in some frames of the walk it lies at the doorway.
        int framesAtDoorway = 0;
        for (int frame = 0; frame < 60; ++frame) {
            r.Frame();
            if (glm::distance(doctor.navMeshAgent->destination(), Vector3(0, 0, 5)) < 1.5f) ++framesAtDoorway;
        }
        EXPECT_EQ(framesAtDoorway > 0, withDoor);

        r.Wait(8);
        if (withDoor) {
            EXPECT_FALSE(door->isClosed) << "he opened it on reaching it";
            EXPECT_LT(r.rig.player->health, 100) << "and came through to strike";
        } else {
            EXPECT_EQ(r.rig.player->health, 100);
        }
    }
}

}  // namespace
}  // namespace nw::test
