#include "app/HeadlessRunner.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/input/InputService.h"

namespace nw::app {

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

namespace {

// Frame times kept for the statistics: every frame's up to this many (8 MB), then an even sample
// of all of them, so a run of any length is measured in the same memory and its peak memory is the
// game's, not the measurement's.
constexpr std::size_t kMaxFrameSamples = std::size_t{1} << 20;

// The sample's own sequence (SplitMix64): the game's random source is part of the run's state.
std::uint64_t NextSampleSlot(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

FrameStats RunFrames(Engine& engine, long frames, double dt) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    times.reserve(std::min(static_cast<std::size_t>(std::max(0L, frames)), kMaxFrameSamples));
    std::uint64_t sampler = 0;
    FrameStats stats;
    bool wasLoading = false;
    InputService* input = engine.GetService<InputService>();
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) {
        // A replayed run takes each frame's recorded step, so it repeats exactly.
        const double step = input ? input->ReplayFrameDelta().value_or(dt) : dt;
        const auto begin = Clock::now();
        const bool loadingBefore = engine.scenes().isLoading();
        engine.RunFrame(step);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        stats.maxMs = std::max(stats.maxMs, ms);
        if (loadingBefore || wasLoading)
            stats.longestLoadingFrameMs = std::max(stats.longestLoadingFrameMs, ms);
        wasLoading = loadingBefore;
        if (times.size() < kMaxFrameSamples) {
            times.push_back(ms);
        } else {
            // Reservoir sampling: after frame i, each of the i + 1 frames is in the sample with the
            // same chance.
            const std::uint64_t slot = NextSampleSlot(sampler) % (static_cast<std::uint64_t>(i) + 1);
            if (slot < kMaxFrameSamples) times[slot] = ms;
        }
        ++stats.frames;
    }
    stats.peakRssMb = PeakRssMb();
    if (times.empty()) return stats;
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        const auto index = static_cast<std::size_t>(std::ceil(q * static_cast<double>(times.size()))) - 1;
        return times[std::min(index, times.size() - 1)];
    };
    stats.medianMs = at(0.5);
    stats.p99Ms = at(0.99);
    return stats;
}

std::string FormatStats(const FrameStats& s) {
    char line[256];
    std::snprintf(line, sizeof line, "frames %ld  median %.4f ms  p99 %.4f ms  max %.4f ms  peak RSS %.1f MB",
                  s.frames, s.medianMs, s.p99Ms, s.maxMs, s.peakRssMb);
    std::string text = line;
    if (s.longestLoadingFrameMs > 0) {
        std::snprintf(line, sizeof line, "  longest loading frame %.4f ms", s.longestLoadingFrameMs);
        text += line;
    }
    return text;
}

}  // namespace nw::app
