#pragma once
// The run's player (tests/support/PlayerRig) at the origin facing +Z on a 40 x 40 m navigation mesh,
// and glare-sensitive enemies built in code the way their templates lay them out: a character body on
// the enemy layer, an agent, an animator with "Speed", "Attacking" and "Glare", and a body of plain
// renderers to dissolve. Light is given as the flashlight gives it: one Glare a frame.
//
//   GlareFixture: auto& enemy = MakeEnemy<PasienController>({0, 0, 9});
//   Light(enemy, 1.2);
//   EXPECT_EQ(enemy.currentState(), &enemy.glareState);
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/CharacterBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/base/GlareableEnemyStateMachine.h"
#include "tests/support/PlayerRig.h"
#include "tests/unit/engine/navigation/NavTestLevel.h"

namespace nw::game::test {

inline constexpr Color kSkin{0.7f, 0.6f, 0.5f, 1};

class GlareFixture : public ::testing::Test {
protected:
    GlareFixture() : rig(engine) {
        rig.playerObject->SetLayer(LayerMask::kPlayer);
        navtest::BakeLevel(engine,
                           [](NavMeshSource& source) { navtest::AddFloor(source, -20, -20, 20, 20); });
        rig.Frame();
        player().enableTargetable = true;
    }

    PlayerController& player() { return *rig.player; }

    // An enemy at `at` facing the player (-Z) with a body of two renderers; `configure` sets fields
    // before its creation step, as content does. Its first frame runs before this returns.
    template <class T>
    T& MakeEnemy(Vector3 at, const std::type_identity_t<std::function<void(T&)>>& configure = {},
                 bool withRenderers = true) {
        T* made = nullptr;
        {
            Engine::CreationScope batch(engine);
            GameObject& object = engine.CreateGameObject("Enemy");
            object.SetLayer(LayerMask::kEnemy);
            object.transform().SetPosition(at);
            object.transform().SetEulerAngles({0, 180, 0});
            auto& character = object.AddComponent<CharacterBody>();
            character.SetCenter({0, 0.875f, 0});
            character.SetRadius(0.3f);
            character.SetHeight(1.75f);
            object.AddComponent<NavMeshAgent>().SetRadius(0.3f);
            auto controller = std::make_shared<AnimatorController>();
            controller->parameters = {{.name = "Speed", .kind = AnimatorParameterType::Float},
                                      {.name = "Attacking", .kind = AnimatorParameterType::Bool},
                                      {.name = "Glare", .kind = AnimatorParameterType::Bool}};
            controller->states.push_back(AnimatorState{.name = "Idle"});
            auto& animator = object.AddComponent<Animator>();
            animator.SetController(controller);
            GameObject& hips = engine.CreateGameObject("Hips", &object.transform());
            hips.transform().SetLocalPosition({0, 0.95f, 0});
            if (withRenderers) {
                for (const char* part : {"Torso", "Skull"}) {
                    auto& mesh =
                        engine.CreateGameObject(part, &hips.transform()).AddComponent<MeshRenderer>();
                    mesh.SetPrimitive(PrimitiveMesh::Box);
                    mesh.SetColor(kSkin);
                }
            }
            T& enemy = object.AddComponent<T>();
            enemy.animator = &animator;
            enemy.body = &hips.transform();
            enemy.detectionRange = 3;
            enemy.targetDetectedRange = 8;
            enemy.patrolMovementSpeed = 1;
            enemy.chaseMovementSpeed = 2;
            enemy.lungeAttackSpeed = 2.5f;
            enemy.minimumCooldownTime = 20;
            enemy.maximumCooldownTime = 30;
            enemy.waitingPatrolCooldownTime = 20;
            enemy.health = 100;
            enemy.enableDead = true;
            enemy.fillToPlayerChecker.fillRequired = 100;
            if (configure) configure(enemy);
            made = &enemy;
        }
        Frames(1);
        return *made;
    }

    // Light for `seconds`: the flashlight's Glare once in every frame.
    void Light(GlareableEnemyStateMachine& enemy, double seconds) {
        for (int f = 0, n = FramesIn(seconds); f < n; ++f) {
            Frames(1);
            enemy.Glare();
        }
    }
    void Frames(int count) { engine.RunFrames(count); }
    void Seconds(double seconds) { Frames(FramesIn(seconds)); }
    static int FramesIn(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }
    static double Now() { return nw::Time::time(); }
    static bool GlareFlag(const EnemyStateMachine& enemy) { return enemy.animator->GetBool("Glare"); }

    Engine engine;
    nw::test::PlayerRig rig;
};

}  // namespace nw::game::test
