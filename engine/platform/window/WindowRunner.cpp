/*
 * Runs an engine inside a window with one loop: it polls events, sets the screen size, steps the
 * engine, takes the screenshots that are due, presents the picture and may then sleep to hold the
 * frame rate. The time of each finished frame goes into one vector, sorted after the loop so that
 * the median, p99 and maximum can be read by position. A screenshot that cannot be saved is logged
 * or noted in the result and does not stop the run.
 */
#include "engine/platform/window/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/platform/PlatformFolders.h"
#include "engine/render/RenderService.h"

namespace nw::platform {

namespace {

using Clock = std::chrono::steady_clock;

// "screenshot-20250101-221530.png" in the folder, with a number added if that name is taken.
std::string ScreenshotName(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = folder / (std::string("screenshot-") + stamp + ".png");
    // Numbering starts at 2, so a second shot within the same second ends in "-2.png" and the next
    // in "-3.png".
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = folder / (std::string("screenshot-") + stamp + "-" + std::to_string(n) + ".png");
    return path.string();
}

void SaveRequestedScreenshot(RenderService& render, const RunOptions& options) {
    const std::filesystem::path folder = options.screenshotFolder.empty()
                                             ? std::filesystem::path(ResolveDataFolder()) / "screenshots"
                                             : std::filesystem::path(options.screenshotFolder);
    std::error_code ec;
    // A folder that already exists is no error here. The error_code form reports a failure instead
    // of throwing, so it costs the picture and not the run.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Warning("screenshot: cannot create " + folder.string() + ": " + ec.message());
        return;
    }
    const std::string path = ScreenshotName(folder);
    std::string error;
    if (render.SaveScreenshot(path, &error)) {
        Log::Info("screenshot saved to " + path);
    } else {
        Log::Warning("screenshot: " + error);
    }
}

// Nearest rank in a list already sorted upwards, 0 when it is empty. With 5 values and q 0.5,
// ceil(2.5) - 1 gives index 2, the middle one. Keep q above 0, as the subtraction is unsigned.
double Percentile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const auto index = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

RunResult RunWindowed(Engine& engine, Window& window, const RunOptions& options) {
    RunResult result;
    RenderService& render = RenderService::Of(engine);
    std::vector<double> frameMs;
    // Only for a set frame count: -1 cast to size_t would ask for an enormous block.
    if (options.frames > 0) frameMs.reserve(static_cast<std::size_t>(options.frames));
    const auto start = Clock::now();
    auto previous = start;
    auto secondFrameStart = start, lastFrameStart = start;
    bool first = true;
    bool wasLoading = false;
    // Without a path the picture counts as done, so neither place below writes one.
    bool screenshotDone = options.screenshotPath.empty();
    const InputService* input = engine.GetService<InputService>();
    const auto writeScreenshot = [&] {
        std::string error;
        result.screenshotWritten = render.SaveScreenshot(options.screenshotPath, &error);
        if (!result.screenshotWritten) result.screenshotError = error;
        screenshotDone = true;
    };

    while (!engine.quitRequested() && (options.frames < 0 || result.frames < options.frames)) {
        const auto frameStart = Clock::now();
        // Leaves before the engine steps, so a final screenshot still owed is made after the loop.
        if (!window.PollEvents()) {
            result.closedByUser = true;
            engine.RequestQuit(0, "the window was closed");
            break;
        }
        // Set before the engine steps, so a resized window gives the cameras their new size and
        // aspect in this same frame.
        render.SetScreenSize(window.drawableWidth(), window.drawableHeight());
        double dt = first ? 1.0 / 60.0 : std::chrono::duration<double>(frameStart - previous).count();
        // A replay takes each frame's recorded step, as a headless replay does, so it plays out the
        // same on the screen; the clock only paces the frames.
        if (input)
            if (const std::optional<double> recorded = input->ReplayFrameDelta()) dt = *recorded;
        first = false;
        previous = frameStart;
        // The count still holds finished frames here, so 1 means the second is starting.
        if (result.frames == 1) secondFrameStart = frameStart;
        lastFrameStart = frameStart;
        // Read before the step, because a load may finish during it.
        const bool loadingBefore = engine.scenes().isLoading();
        engine.RunFrame(dt);
        ++result.frames;
        // Worked out after the step, since the engine may ask to quit during it.
        const bool last = engine.quitRequested() || result.frames == options.frames;
        // Screenshots come before Present: OpenGL leaves the back buffer undefined after a swap.
        if (window.TakeScreenshotRequest()) SaveRequestedScreenshot(render, options);
        if (last && !screenshotDone) writeScreenshot();
        window.Present();
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        // A frame that began during a load, and the one after it (the new scene's first).
        if (loadingBefore || wasLoading)
            result.longestLoadingFrameMs = std::max(result.longestLoadingFrameMs, frameMs.back());
        wasLoading = loadingBefore;
        if (last) break;

        const int target = engine.clock.targetFrameRate;
        if (options.capFrameRate && target > 0) {
            // Due time counts from the frame's start, so the work is part of the budget: at 50 fps
            // a frame that took 12 ms sleeps 8. A late frame does not sleep.
            const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(due);
        }
    }
    // Closed before the last frame: draw the scene once more for the picture.
    if (!screenshotDone && result.frames > 0) {
        render.RenderFrame();
        writeScreenshot();
    }

    const auto end = Clock::now();
    result.seconds = std::chrono::duration<double>(end - start).count();
    // Frame to frame from the second frame on: the first one makes textures and compiles shaders.
    const double steady = std::chrono::duration<double>(lastFrameStart - secondFrameStart).count();
    // From the second start to the last there are frames - 2 intervals: 5 frames give 3. With two
    // frames both starts are the same and the span is 0.
    if (result.frames >= 3 && steady > 0) {
        result.fps = static_cast<double>(result.frames - 2) / steady;
    } else if (result.seconds > 0) {
        result.fps = static_cast<double>(result.frames) / result.seconds;
    }
    std::sort(frameMs.begin(), frameMs.end());
    result.medianMs = Percentile(frameMs, 0.5);
    result.p99Ms = Percentile(frameMs, 0.99);
    result.maxMs = frameMs.empty() ? 0 : frameMs.back();
    return result;
}

std::string FormatRunResult(const RunResult& r) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "%ld frames in %.2f s: %.1f fps (median %.2f ms, p99 %.2f ms, max %.2f ms)", r.frames,
                  r.seconds, r.fps, r.medianMs, r.p99Ms, r.maxMs);
    // Copied out because the buffer is written again below.
    std::string text = line;
    if (r.longestLoadingFrameMs > 0) {
        std::snprintf(line, sizeof line, "; longest frame while a scene loaded %.2f ms",
                      r.longestLoadingFrameMs);
        text += line;
    }
    return text;
}

}  // namespace nw::platform
