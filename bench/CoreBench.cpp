// Frame-loop costs of the object model: updates of many components, an empty frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace nw {
namespace {

class Ticker : public Component {
public:
    void Update() override { ++ticks; }
    std::uint64_t ticks = 0;
};

void BM_UpdateLoop(benchmark::State& state) {
    Engine engine;
    const auto count = static_cast<int>(state.range(0));
    {
        Engine::CreationScope batch(engine);
        for (int i = 0; i < count; ++i) engine.CreateGameObject("ticker").AddComponent<Ticker>();
    }
    engine.Step();  // first frames
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw
