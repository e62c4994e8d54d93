#include "app/HeadlessRunner.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/input/InputService.h"

namespace nw::app {

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

FrameStats RunFrames(Engine& engine, long frames, double dt) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(std::max(0L, frames)));
    InputService* input = engine.GetService<InputService>();
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) {
        // A replayed run takes each frame's recorded step, so it repeats exactly.
        const double step = input ? input->ReplayFrameDelta().value_or(dt) : dt;
        const auto begin = Clock::now();
        engine.RunFrame(step);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    FrameStats stats;
    stats.frames = static_cast<long>(times.size());
    stats.peakRssMb = PeakRssMb();
    if (times.empty()) return stats;
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        const auto index = static_cast<std::size_t>(std::ceil(q * static_cast<double>(times.size()))) - 1;
        return times[std::min(index, times.size() - 1)];
    };
    stats.medianMs = at(0.5);
    stats.p99Ms = at(0.99);
    stats.maxMs = times.back();
    return stats;
}

std::string FormatStats(const FrameStats& s) {
    char line[256];
    std::snprintf(line, sizeof line, "frames %ld  median %.4f ms  p99 %.4f ms  max %.4f ms  peak RSS %.1f MB",
                  s.frames, s.medianMs, s.p99Ms, s.maxMs, s.peakRssMb);
    return line;
}

}  // namespace nw::app
