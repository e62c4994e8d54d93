#pragma once
// The run's player (tests/support/PlayerRig) on a 20 x 20 m navigation mesh centred on the origin, and
// enemies built in code the way content/templates/enemies/test-enemy.json lays them out. The player
// stands at the origin facing +Z, on the layer the enemies look for.
//
//   EnemyFixture: auto& enemy = MakeEnemy({0, 0, 3});
//   Frames(10);
//   EXPECT_EQ(enemy.currentState(), &enemy.patrolState);
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemies/base/EnemyStateMachine.h"
#include "game/enemies/spawning/EnemyPointManager.h"
#include "game/enemies/spawning/EnemySpawnerManager.h"
#include "tests/support/PlayerRig.h"
#include "tests/unit/engine/navigation/NavTestLevel.h"

namespace nw::game::test {

// The doctor's habit without the doctor: every frame also tries the door in front of it.
class DoorOpeningEnemy : public EnemyStateMachine {
public:
    void Update() override {
        EnemyStateMachine::Update();
        CheckOpenableDoor();
    }
};

class EnemyFixture : public ::testing::Test {
protected:
    using Build = std::function<void(NavMeshSource&)>;

    explicit EnemyFixture(const Build& level = {}) : rig(engine) {
        rig.playerObject->SetLayer(LayerMask::kPlayer);
        rig.data->playerController = rig.player;  // a lab's player, as the enemies' managers find it
        navtest::BakeLevel(engine, [&](NavMeshSource& source) {
            navtest::AddFloor(source, -10, -10, 10, 10);
            if (level) level(source);
        });
        rig.Frame();
        player().enableTargetable = true;
    }

    PlayerController& player() { return *rig.player; }

    // A plain enemy; `configure` sets fields before its creation step, as content does.
    template <class T = EnemyStateMachine>
    T& MakeEnemy(Vector3 at, const std::type_identity_t<std::function<void(T&)>>& configure = {}) {
        Engine::CreationScope batch(engine);
        GameObject& object = engine.CreateGameObject("Enemy");
        object.SetLayer(LayerMask::kEnemy);
        object.transform().SetPosition(at);
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetCenter({0, 0.875f, 0});
        capsule.SetRadius(0.25f);
        capsule.SetHeight(1.75f);
        object.AddComponent<NavMeshAgent>().SetRadius(0.3f);
        T& enemy = object.AddComponent<T>();
        Configure(enemy);
        if (configure) configure(enemy);
        return enemy;
    }

    // Keeps the enemy where it stands, facing where it faces, whatever its agent plans.
    static void Freeze(EnemyStateMachine& enemy) {
        auto* agent = enemy.GetComponent<NavMeshAgent>();
        agent->SetUpdatePosition(false);
        agent->SetUpdateRotation(false);
    }

    // The test enemy's values.
    static void Configure(EnemyStateMachine& enemy) {
        enemy.detectionRange = 3;
        enemy.targetDetectedRange = 8;
        enemy.patrolMovementSpeed = 1.5f;
        enemy.chaseMovementSpeed = 3;
        enemy.lungeAttackSpeed = 4;
        enemy.minimumCooldownTime = 3;
        enemy.maximumCooldownTime = 6;
        enemy.waitingPatrolCooldownTime = 2;
        enemy.health = 10;
        enemy.enableDead = true;
        enemy.fillToPlayerChecker.fillRequired = 3;
    }

    // A template that builds such an enemy, for the spawners.
    std::shared_ptr<FunctionTemplate> EnemyTemplate(std::string name = "Enemy") {
        return std::make_shared<FunctionTemplate>(name,
                                                  [this, name](Engine&, Transform* parent) -> GameObject& {
                                                      EnemyStateMachine& enemy = MakeEnemy({0, 0, 0});
                                                      enemy.gameObject().SetName(name);
                                                      if (parent) enemy.transform().SetParent(parent, false);
                                                      return enemy.gameObject();
                                                  });
    }

    // Patrol markers as a level places them: the container stands on the first point, the others are
    // its children. The manager reads them on its first frame.
    EnemyPointManager& MakePointManager(const std::vector<Vector3>& points) {
        GameObject& container = engine.CreateGameObject("Patrol Points");
        container.transform().SetPosition(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            engine.CreateGameObject("Point", &container.transform()).transform().SetPosition(points[i]);
        auto& manager = engine.CreateGameObject("EnemyPointManager").AddComponent<EnemyPointManager>();
        manager.patrolPointLocation = &container.transform();
        return manager;
    }

    void Frames(int count) { engine.RunFrames(count); }
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    static double Now() { return nw::Time::time(); }

    Engine engine;
    nw::test::PlayerRig rig;
};

}  // namespace nw::game::test
