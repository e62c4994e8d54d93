#pragma once
// The nurse and the doctor built in code on the player rig: a 40 m square of navigation mesh around
// the player (who stands at the origin facing +Z, on the Player layer), patrol points, and enemy bodies
// with an animator that has every parameter they set. Enemies stay where they are made unless a
// spawner is added.
//
//   NurseDoctorRig rig;
//   auto& doctor = rig.Doctor({0, 0, 6});
//   rig.Wait(30);                    // his first forced opening
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemies/doctor/DokterAndesController.h"
#include "game/enemies/spawning/EnemyPointManager.h"
#include "game/enemies/spawning/EnemySpawnerManager.h"
#include "game/player/BloodUIManager.h"
#include "tests/support/PlayerRig.h"

namespace nw::test {

class NurseDoctorRig {
public:
    static constexpr float kHalfFloor = 20;

    NurseDoctorRig() {
        rig.playerObject->SetLayer(LayerMask::kPlayer);
        rig.data->playerController = rig.player;
        GameObject& level = engine.CreateGameObject("Level");
        level.AddComponent<NavMeshSource>().AddBox({0, -0.1f, 0}, {2 * kHalfFloor, 0.2f, 2 * kHalfFloor});
        surface = &level.AddComponent<NavMeshSurface>();
        surface->agentRadius = 0.3f;
        surface->Bake();
        engine.CreateGameObject("BloodUIManager").AddComponent<game::BloodUIManager>();
        points = &engine.CreateGameObject("EnemyPointManager").AddComponent<game::EnemyPointManager>();
    }

    // A wall that carves the navigation mesh at once (an obstacle), 3 m high.
    void Wall(Vector3 centre, Vector3 size) {
        GameObject& wall = engine.CreateGameObject("Wall");
        wall.transform().SetPosition(centre);
        auto& obstacle = wall.AddComponent<NavMeshObstacle>();
        obstacle.SetCenter({0, 1.5f, 0});
        obstacle.SetSize({size.x, 3, size.z});
    }

    // Patrol point markers at these places, read by the point manager on its first frame (the container
    // is the first point, its children the others).
    void PatrolPoints(std::initializer_list<Vector3> at) {
        Transform* container = nullptr;
        for (const Vector3& p : at) {
            GameObject& marker = engine.CreateGameObject("Patrol Point", container);
            marker.transform().SetPosition(p);
            if (!container) container = &marker.transform();
        }
        points->patrolPointLocation = container;
    }

    game::DokterAndesController& Doctor(Vector3 at, float facingDegrees = 180) {
        Engine::CreationScope batch(engine);
        GameObject& object = Body("Doctor", at, facingDegrees);
        auto& doctor = object.AddComponent<game::DokterAndesController>();
        Configure(doctor);
        doctor.forceOpenDoorChecker.duration = 1;
        doctor.dokterCloneObject = std::make_shared<FunctionTemplate>(
            "DoctorClone", [](Engine& e, Transform* parent) -> GameObject& {
                return e.CreateGameObject("DoctorClone", parent);
            });
        return doctor;
    }

    bool Trigger(const game::EnemyStateMachine& enemy, const char* name) const {
        return enemy.animator->GetBool(name);
    }

    void Frame() { rig.Frame(); }
    void Press(const std::string& key) { rig.Press(key); }
    void Wait(double seconds) { rig.Wait(seconds); }

    Engine engine;
    PlayerRig rig{engine};
    NavMeshSurface* surface = nullptr;
    game::EnemyPointManager* points = nullptr;

    // An enemy's body: on the Enemy layer, a capsule, an agent and an animator with every parameter the
    // nurse and the doctor set.
    GameObject& Body(const char* name, Vector3 at, float facingDegrees) {
        GameObject& object = engine.CreateGameObject(name);
        object.SetLayer(LayerMask::kEnemy);
        object.transform().SetPosition(at);
        object.transform().SetRotation(math::Euler({0, facingDegrees, 0}));
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetCenter({0, 0.9f, 0});
        object.AddComponent<NavMeshAgent>().SetRadius(0.3f);
        auto& animator = object.AddComponent<Animator>();
        auto controller = std::make_shared<AnimatorController>();
        using Kind = AnimatorParameterType;
        controller->parameters = {
            {.name = "Speed", .kind = Kind::Float},          {.name = "Attacking", .kind = Kind::Bool},
            {.name = "Glare", .kind = Kind::Bool},           {.name = "Target Detected", .kind = Kind::Bool},
            {.name = "Choke", .kind = Kind::Bool},           {.name = "Prepare Choke", .kind = Kind::Trigger},
            {.name = "Failed Choke", .kind = Kind::Trigger}, {.name = "Killing", .kind = Kind::Trigger}};
        controller->states = {AnimatorState{.name = "Idle"}};
        animator.SetController(controller);
        return object;
    }

    // Ranges and speeds shared by the tests.
    static void Configure(game::EnemyStateMachine& enemy) {
        enemy.animator = enemy.GetComponent<Animator>();
        enemy.detectionRange = 4;
        enemy.targetDetectedRange = 12;
        enemy.patrolMovementSpeed = 1;
        enemy.chaseMovementSpeed = 3;
        enemy.lungeAttackSpeed = 5;
        enemy.minimumCooldownTime = 1;
        enemy.maximumCooldownTime = 2;
        enemy.waitingPatrolCooldownTime = 3;
        enemy.health = 100;
        enemy.fillToPlayerChecker.fillRequired = 3;
    }
};

}  // namespace nw::test
