// Cost of saving story progress on a real store file: the three prescription counts, the loaded
// flag, the step and the scene, each written through.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "game/menus/PrescriptionManager.h"
#include "game/persistence/PlayerPrefsManager.h"

namespace nw::game {
namespace {

void BM_SaveProgress(benchmark::State& state) {
    // NIGHTWARD_BENCH_DIR picks the disk to measure on; the system's temporary folder otherwise.
    const char* base = getenv("NIGHTWARD_BENCH_DIR");
    std::string folder =
        ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        "nightward-savebench-XXXXXX";
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    {
        Engine engine;
        engine.log.echoToStderr = false;
        engine.AddService<PreferencesStore>(PreferencesStore::FileIn(folder));
        ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>());
        auto& prescriptions =
            engine.CreateGameObject("PrescriptionManager").AddComponent<PrescriptionManager>();
        auto& prefs = engine.CreateGameObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
        GameObject& indicator = engine.CreateGameObject("Saving");
        prefs.savingObject = indicator;
        prescriptions.CreatePrescription();

        int step = 0;
        for (auto _ : state) {
            prescriptions.AddItemObtained(ItemCategoryType::Common);
            prefs.SetSavingProgress(static_cast<MemoFlag>(step++ % 24));
            if (step % 64 == 0) engine.Step();  // lets the cancelled indicator timers go
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw::game
