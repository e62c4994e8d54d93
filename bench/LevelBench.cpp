// Building a floor the size of the game's (70 x 40 m, a 3 m corridor with seven rooms on each side,
// a door into each): laying out the plan, making its meshes and boxes, and the whole builder with
// objects, renderers and colliders.
#include <benchmark/benchmark.h>

#include "bench/FullFloor.h"
#include "engine/core/Engine.h"
#include "engine/level/FloorPlanLayout.h"
#include "engine/level/LevelBuilder.h"
#include "engine/level/LevelGeometry.h"

namespace nw {
namespace {

void BM_LayOutAndMakeGeometry(benchmark::State& state) {
    const FloorPlan plan = bench::FullFloor();
    for (auto _ : state) {
        const FloorPlanLayout layout = LayOutFloorPlan(plan, "bench");
        LevelGeometry geometry = BuildLevelGeometry(layout);
        benchmark::DoNotOptimize(geometry.meshes.data());
    }
}
BENCHMARK(BM_LayOutAndMakeGeometry)->Unit(benchmark::kMillisecond);

void BM_BuildLevelObjects(benchmark::State& state) {
    const FloorPlan plan = bench::FullFloor();
    for (auto _ : state) {
        Engine engine;
        GameObject& level = engine.CreateGameObject("Level");
        level.AddComponent<LevelBuilder>().Build(plan, "bench");
        benchmark::DoNotOptimize(level.transform().children().size());
    }
}
BENCHMARK(BM_BuildLevelObjects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nw
