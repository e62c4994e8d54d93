// One frame of a full floor (70 x 40 m, a corridor and fourteen rooms with doorways) with N test
// enemies patrolling the points generated from its navigation mesh, seeing, chasing and striking the
// player, who walks up and down the corridor. The whole engine frame is timed: the enemies' states,
// their physics queries, the crowd, animators and the player; drawing is left to the renderer's own
// benchmarks (the player's camera is off). Limits: 500 µs with 24, 2 ms with 100.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/FullFloor.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/level/LevelBuilder.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/enemies/base/EnemyStateMachine.h"
#include "game/enemies/spawning/EnemyPointManager.h"
#include "tests/support/PlayerRig.h"

namespace nw {
namespace {

void BM_EnemiesFrame(benchmark::State& state) {
    Engine engine;
    test::PlayerRig rig(engine);
    rig.playerObject->SetLayer(LayerMask::kPlayer);
    rig.data->playerController = rig.player;
    rig.camera->SetEnabled(false);
    Random::InitState(3);

    GameObject& level = engine.CreateGameObject("Level");
    level.AddComponent<LevelBuilder>().Build(bench::FullFloor(), "bench");
    NavMeshSurface& surface = level.AddComponent<NavMeshSurface>();
    surface.agentRadius = 0.3f;
    if (!surface.Bake()) {
        state.SkipWithError("the floor did not bake");
        return;
    }
    engine.CreateGameObject("EnemyPointManager").AddComponent<game::EnemyPointManager>().automaticPointData = true;

    const int count = static_cast<int>(state.range(0));
    const TemplateRef enemy = rig.library->Template("templates/enemies/test-enemy.json");
    std::vector<game::EnemyStateMachine*> enemies;
    for (int i = 0; i < count; ++i) {
        // Round the rooms, then the corridor, a metre apart.
        const int room = i % 15;
        const float x = room < 14 ? 5.0f + 10.0f * static_cast<float>(room / 2) : 2.0f + static_cast<float>(i % 60);
        const float z = room < 14 ? (room % 2 == 0 ? 30.0f : 9.0f) + static_cast<float>(i / 15) : 19.0f;
        enemies.push_back(
            Instantiate(*enemy, nullptr, Vector3(x, 0, z), {}).GetComponent<game::EnemyStateMachine>());
    }

    game::PlayerController& player = *rig.player;
    int frame = 0;
    auto step = [&] {
        // The player paces the corridor, out of reach of death.
        const float t = static_cast<float>(frame++) / 60.0f;
        rig.playerObject->transform().SetPosition({35.0f + 30.0f * std::sin(t * 0.05f), 0, 20});
        player.health = 1e9f;
        player.enableTargetable = true;
        engine.Step();
    };
    for (int i = 0; i < 600; ++i) step();  // points generated, paths planned, buffers grown

    for (auto _ : state) step();

    int patrolling = 0, chasing = 0, attacking = 0, waiting = 0;
    for (const game::EnemyStateMachine* e : enemies) {
        patrolling += e->currentState() == &e->patrolState;
        chasing += e->currentState() == &e->targetDetectedState;
        attacking += e->currentState() == &e->attackingTargetState;
        waiting += e->currentState() == &e->waitingToPatrolState;
    }
    state.counters["patrol"] = patrolling;
    state.counters["chase"] = chasing;
    state.counters["attack"] = attacking;
    state.counters["wait"] = waiting;
}
BENCHMARK(BM_EnemiesFrame)->Arg(24)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw
