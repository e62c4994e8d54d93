// Mixing 10 ms (480 frames) from 64 playing 3D voices: the snapshot of every voice (distance, panning,
// gains), the mix itself and the report back, as each block of the null backend does it. And
// synthesizing every recipe of content/sounds once, what a run pays in all for its sounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioContentTypes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Engine.h"

// Counts calls into the C allocator while asked to (weak: another hook in this executable may win, and
// the count is then unknown). Mixing must not allocate; the benchmark fails if it does.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
}
namespace {
bool countBenchAllocations = false;
long benchAllocations = 0;
}  // namespace
extern "C" __attribute__((weak)) void* malloc(std::size_t size) noexcept {
    if (countBenchAllocations) ++benchAllocations;
    return __libc_malloc(size);
}

namespace nw {
namespace {

void BM_Mix64Voices(benchmark::State& state) {
    Engine engine;
    AudioServiceOptions options;
    options.mixEachFrame = false;
    AudioService& audio = engine.AddService<AudioService>(engine, options);
    GameObject& camera = engine.CreateGameObject("Camera");
    camera.transform().SetPositionAndRotation(Vector3(0, 1.6f, 0), math::Euler(0, 30, 0));
    camera.AddComponent<AudioListener>();

    SoundRecipe recipe;
    recipe.duration = 2;
    recipe.layers.resize(2);
    recipe.layers[0].wave = SoundWave::PinkNoise;
    recipe.layers[0].lowPass = 1200;
    recipe.layers[1].wave = SoundWave::Saw;
    recipe.layers[1].frequency = 90;
    recipe.layers[1].gain = 0.3f;
    const auto mono = std::make_shared<const AudioClip>(AudioClip::FromRecipe(recipe, "hum"));
    recipe.channels = 2;
    const auto stereo = std::make_shared<const AudioClip>(AudioClip::FromRecipe(recipe, "hum stereo"));

    for (int i = 0; i < 64; ++i) {
        GameObject& go = engine.CreateGameObject("Voice");
        const float angle = static_cast<float>(i) * 0.7f;
        const float radius = 1 + static_cast<float>(i % 14);
        go.transform().SetPosition(Vector3(radius * std::cos(angle), 1, radius * std::sin(angle)));
        auto& s = go.AddComponent<AudioSource>();
        s.clip = i % 4 ? mono : stereo;
        s.loop = true;
        s.spatialBlend = 1;
        s.pitch = 0.8f + 0.4f * static_cast<float>(i) / 63;
        s.maxDistance = 15;
        s.rolloffCurve = {{0, 1}, {3, 0.6f}, {15, 0}};
        s.outputGroup = i % 3 ? AudioMixerGroup::SFX : AudioMixerGroup::BGM;
        s.Play();
    }
    audio.MixBlock(480);
    if (audio.activeVoiceCount() != 64) state.SkipWithError("not every voice plays");

    countBenchAllocations = true;
    benchAllocations = 0;
    void* probe = std::malloc(16);
    countBenchAllocations = false;
    std::free(probe);
    const bool counting = benchAllocations == 1;

    countBenchAllocations = true;
    benchAllocations = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(audio.MixBlock(480).data());
        benchmark::ClobberMemory();
    }
    countBenchAllocations = false;
    // -1: another hook counts in this executable, so the figure is unknown here.
    state.counters["allocations"] = counting ? static_cast<double>(benchAllocations) : -1;
    if (counting && benchAllocations != 0) state.SkipWithError("mixing allocated");
    state.SetItemsProcessed(state.iterations() * 480);
}
BENCHMARK(BM_Mix64Voices)->Unit(benchmark::kMicrosecond);

void BM_SynthAllSounds(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path root = NIGHTWARD_CONTENT_DIR;
    content::TypeRegistry types;
    RegisterAudioTypes(types);
    Engine engine;
    engine.log.echoToStderr = false;
    content::ContentLibrary library(engine, root, types);
    std::vector<std::shared_ptr<const SoundRecipe>> recipes;
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root / "sounds"))
        if (entry.path().extension() == ".json")
            paths.push_back(entry.path().lexically_relative(root).generic_string());
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) recipes.push_back(library.Asset<SoundRecipe>(path));
    double seconds = 0;
    for (auto _ : state) {
        seconds = 0;
        for (const auto& recipe : recipes) {
            const AudioClip clip = AudioClip::FromRecipe(*recipe);
            seconds += clip.length();
            benchmark::DoNotOptimize(clip.samples().data());
        }
    }
    state.counters["sounds"] = static_cast<double>(recipes.size());
    state.counters["audio_s"] = seconds;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(recipes.size()));
}
BENCHMARK(BM_SynthAllSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace nw
