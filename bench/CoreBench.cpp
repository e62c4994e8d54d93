// Frame-loop costs of the object model: updates, template instantiation, an empty frame.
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

// A 20-object template: a root with 19 children, one updating component each.
const FunctionTemplate& TwentyObjectTemplate() {
    static const FunctionTemplate tmpl("twenty", [](Engine& e, Transform* parent) -> GameObject& {
        GameObject& root = e.CreateGameObject("root", parent);
        root.AddComponent<Ticker>();
        for (int i = 0; i < 19; ++i) e.CreateGameObject("part", &root.transform()).AddComponent<Ticker>();
        return root;
    });
    return tmpl;
}

void BM_InstantiateTemplate(benchmark::State& state) {
    Engine engine;
    const auto& tmpl = TwentyObjectTemplate();
    for (auto _ : state) {
        GameObject& copy = engine.Instantiate(tmpl, nullptr, Vector3(1, 0, 2));
        engine.Destroy(&copy);
        engine.Step();  // destruction is applied at the end of the frame
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw
