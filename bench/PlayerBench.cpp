// One frame of the player in control: the highlight sphere with 20 items and reactable objects
// inside it (each glowing with its own material), the centre ray's label and icon, taps looked at,
// inside a room with walls. The limit is 30 µs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "tests/support/PlayerRig.h"

namespace nw {
namespace {

void BM_PlayerFrame(benchmark::State& state) {
    Engine engine;
    test::PlayerRig rig(engine);
    rig.Wall({0, -0.5f, 0}, {12, 1, 12});
    rig.Wall({0, 1.5f, 4.5f}, {12, 3, 1});
    rig.Interactable({0, test::kEyeHeight, 2});  // aimed at: the label and icon are shown
    for (int i = 0; i < 20; ++i) {
        const float angle = 0.314f * static_cast<float>(i);
        const Vector3 at(1.8f * std::cos(angle), 0.3f + 0.05f * static_cast<float>(i),
                         1.8f * std::sin(angle));
        if (i % 2 == 0) {
            rig.Item(game::ItemType::CommonKey, at);
        } else {
            rig.Interactable(at, Vector3(0.3f));
        }
    }
    rig.Frame();
    rig.Frame();
    game::PlayerController& player = *rig.player;
    if (player.hightlightItemMaterials().size() != 10 || player.hightlightReactableMaterials().size() < 10) {
        state.SkipWithError("the highlight sphere does not hold the 20 objects");
        return;
    }
    for (auto _ : state) player.Update();
    state.counters["highlighted"] = static_cast<double>(player.hightlightItemMaterials().size() +
                                                        player.hightlightReactableMaterials().size());
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw
