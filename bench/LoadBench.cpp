// Loading the first floor's scene headless, asynchronously, from the request to its first frame:
// objects, the level build and the navigation bake included. While the content has no "Floor 1
// Scene", a stand-in of the same size is loaded: a level object building the full floor plan while
// the scene loads, with a navigation surface baking it. The longest frame of the load is reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "bench/FullFloor.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/level/LevelBuilder.h"
#include "engine/navigation/NavMeshSurface.h"
#include "tests/support/AllTypes.h"

namespace nw {
namespace {

constexpr const char* kScene = "Floor 1 Scene";

struct LoadRun {
    double milliseconds = 0;
    double longestFrame = 0;
    int frames = 0;
    bool ok = false;
};

LoadRun LoadFloor(bool& standIn) {
    Engine engine;
    engine.log.echoToStderr = false;
    content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR, test::RegisterAllTypes());
    library.RegisterScenes();
    standIn = !engine.scenes().HasScene(kScene);
    if (standIn)
        engine.scenes().RegisterScene(kScene, [](Engine& e) {
            GameObject& level = e.CreateGameObject("Level");
            level.AddComponent<LevelBuilder>().UsePlan(std::make_shared<FloorPlan>(bench::FullFloor()),
                                                       "bench");
            level.AddComponent<NavMeshSurface>().agentRadius = 0.3f;
        });
    using SteadyClock = std::chrono::steady_clock;
    LoadRun run;
    const auto started = SteadyClock::now();
    auto op = engine.scenes().LoadSceneAsync(kScene);
    bool firstFrameDone = false;
    const auto giveUp = started + std::chrono::seconds(60);
    while (!firstFrameDone && SteadyClock::now() < giveUp) {
        const bool wasDone = op->isDone();
        const auto frameStart = SteadyClock::now();
        engine.Step();
        run.longestFrame =
            std::max(run.longestFrame,
                     std::chrono::duration<double, std::milli>(SteadyClock::now() - frameStart).count());
        ++run.frames;
        firstFrameDone = wasDone;  // the frame after completion is the scene's first
    }
    run.milliseconds = std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count();
    const NavMeshSurface* surface = engine.FindObjectOfType<NavMeshSurface>();
    run.ok = op->isDone() && !op->failed() && surface && surface->navMeshData();
    return run;
}

void BM_LoadFloor1(benchmark::State& state) {
    double longest = 0, frames = 0;
    bool standIn = false;
    for (auto _ : state) {
        const LoadRun run = LoadFloor(standIn);
        if (!run.ok) {
            state.SkipWithError("the floor did not load");
            return;
        }
        state.SetIterationTime(run.milliseconds / 1000);
        longest = std::max(longest, run.longestFrame);
        frames += run.frames;
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["stand_in"] = standIn ? 1 : 0;
}
BENCHMARK(BM_LoadFloor1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nw
