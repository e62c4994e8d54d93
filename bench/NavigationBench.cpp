// Navigation costs on a 60 x 60 m floor plan of 5 x 5 rooms: a path across it, one crowd step, the bake.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationService.h"
#include "tests/unit/engine/navigation/NavTestLevel.h"

namespace nw {
namespace {

// Measures path queries, crowd steps and baking on one generated floor plan, which each benchmark
// bakes into its own engine before timing starts. The path and crowd benchmarks need that first
// bake to have a mesh to work on; the bake benchmark repeats it on the same surface. Counters
// report the size or activity behind each time, so a faster run that did less work shows up.
void BM_NavPath(benchmark::State& state) {
    Engine engine;
    navtest::BakeLevel(engine, [](NavMeshSource& s) { navtest::AddFloorPlan(s); });
    auto& nav = NavigationService::Of(engine);
    NavMeshPath path;
    // Corner to corner, through eight doorways.
    const Vector3 from(2, 0, 2), to(58, 0, 58);
    for (auto _ : state) {
        nav.CalculatePath(from, to, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    // Both ends are fixed, so checking the last result is enough and keeps the check out of the
    // timing.
    if (path.status != NavMeshPathStatus::Complete) state.SkipWithError("no complete path across the plan");
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_NavPath)->Unit(benchmark::kMicrosecond);

// Agents walk between far rooms; one that arrives is sent back, so the crowd keeps walking.
void BM_CrowdUpdate(benchmark::State& state) {
    Engine engine;
    navtest::BakeLevel(engine, [](NavMeshSource& s) { navtest::AddFloorPlan(s); });
    const int count = static_cast<int>(state.range(0));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        GameObject& go = engine.CreateGameObject("Agent");
        // Six agents to a row: agent 29 starts at x 52, z 46. From agent 36 on, z would be 68,
        // past the 60 m floor.
        go.transform().SetPosition(
            {2.0f + static_cast<float>(i % 6) * 10.0f, 0, 2.0f + static_cast<float>(i / 6) * 11.0f});
        NavMeshAgent& agent = go.AddComponent<NavMeshAgent>();
        agent.SetRadius(0.4f);
        agent.SetAvoidancePriority(i % 100);
        agents.push_back(&agent);
    }
    int frame = 0;
    double moving = 0;
    int samples = 0;
    auto retarget = [&] {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent& agent = *agents[i];
            // An agent still more than 0.5 m from its goal keeps its path.
            if (agent.hasPath() && agent.remainingDistance() > 0.5f) continue;
            const bool east = agent.transform().position().x < 30;
            // Agent 0 starts at x 2 and goes to (57, 0, 57); once there it is sent to (3, 0, 57),
            // so later legs run along x.
            agent.SetDestination({east ? 57.0f : 3.0f, 0, i % 2 == 0 ? 57.0f : 3.0f});
        }
    };
    retarget();
    // Gets the crowd under way before timing starts.
    engine.RunFrames(60);
    for (auto _ : state) {
        engine.Step();
        if (++frame % 60 == 0) {
            // Counting and new destinations stay out of the measured time.
            state.PauseTiming();
            for (const NavMeshAgent* agent : agents) moving += glm::length(agent->velocity()) > 0.5f ? 1 : 0;
            ++samples;
            retarget();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Samples of 28 and 26 walkers give 27; a run under 60 steps takes no sample and reports 0.
    state.counters["walking"] = samples > 0 ? moving / samples : 0;  // agents walking, on average
}
BENCHMARK(BM_CrowdUpdate)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_NavBake(benchmark::State& state) {
    Engine engine;
    NavMeshSurface& surface = navtest::BakeLevel(engine, [](NavMeshSource& s) { navtest::AddFloorPlan(s); });
    for (auto _ : state) {
        if (!surface.Bake()) state.SkipWithError("bake failed");
    }
    state.counters["tiles"] = surface.navMeshData()->tileCount;
    state.counters["polygons"] = surface.navMeshData()->polygonCount;
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nw
