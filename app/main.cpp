// nightward: boots the game headless or windowed, or checks the content folder.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "app/HeadlessRunner.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/window/Window.h"
#include "engine/platform/window/WindowRunner.h"
#include "engine/render/RenderService.h"
#include "game/GameTypes.h"
#include "tools/levelviewer/LevelViewerTypes.h"

namespace {

using nw::app::CommandLine;

// Until the menus exist, a windowed run opens the level viewer's scene.
constexpr const char* kFirstScene = "sandbox";

std::filesystem::path ContentRoot(const CommandLine& options) {
    return options.contentDir.empty() ? std::filesystem::path(NIGHTWARD_CONTENT_DIR)
                                      : std::filesystem::path(options.contentDir);
}

int CheckContent(const CommandLine& options) {
    const auto root = ContentRoot(options);
    if (!std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "nightward: content folder %s does not exist\n", root.c_str());
        return 1;
    }
    const auto errors = nw::content::CheckContent(root);
    for (const auto& error : errors) std::printf("%s\n", error.what());
    if (!errors.empty()) {
        std::printf("content check: %zu error%s\n", errors.size(), errors.size() == 1 ? "" : "s");
        return 1;
    }
    std::printf("content check: no errors in %s\n", root.c_str());
    return 0;
}

// Registers the content's scenes and loads the first one; false (with the reason printed) when the
// scene does not exist or cannot be built.
bool LoadFirstScene(nw::Engine& engine, nw::content::ContentLibrary& library, const std::string& scene) {
    library.RegisterScenes();
    if (!engine.scenes().HasScene(scene)) {
        std::fprintf(stderr, "nightward: no scene named \"%s\" in %s\n", scene.c_str(),
                     library.root().c_str());
        return false;
    }
    return engine.scenes().LoadScene(scene);  // a failure is already in the log
}

void ReportQuit(const nw::Engine& engine) {
    if (engine.quitRequested() && !engine.quitReason().empty() && engine.exitCode() != 0)
        std::fprintf(stderr, "nightward: %s\n", engine.quitReason().c_str());
}

int RunHeadless(const CommandLine& options) {
    if (options.scene.empty()) {
        std::fprintf(stderr, "nightward: --headless needs --scene NAME (for example --scene sandbox)\n");
        return 2;
    }
    nw::EngineOptions engineOptions;
    engineOptions.fixedFrameDelta = options.dt;
    if (options.seed) engineOptions.seed = *options.seed;
    nw::Engine engine(engineOptions);
    nw::app::ComposeEngine(engine, options);

    nw::content::ContentLibrary library(engine, ContentRoot(options));
    if (!LoadFirstScene(engine, library, options.scene)) return 1;

    const auto stats = nw::app::RunFrames(engine, options.frames.value_or(600), options.dt);
    if (options.stats) std::printf("%s\n", nw::app::FormatStats(stats).c_str());
    ReportQuit(engine);
    return engine.exitCode();
}

int RunInWindow(const CommandLine& options) {
    // The window first: without a display nothing else is started, and the engine's renderer then
    // lets go of its textures and buffers while their context still exists.
    nw::platform::WindowOptions windowOptions;
    windowOptions.vsync = !options.noVsync;
    windowOptions.fullscreen = options.fullscreen;
    std::string error;
    auto window = nw::platform::Window::Open(windowOptions, &error);
    if (!window) {
        std::fprintf(stderr,
                     "nightward: %s\n  without a display, run headless: nightward --headless --scene %s "
                     "--frames 600 --stats\n",
                     error.c_str(), options.scene.empty() ? kFirstScene : options.scene.c_str());
        return 1;
    }
    nw::EngineOptions engineOptions;
    if (options.seed) engineOptions.seed = *options.seed;
    nw::Engine engine(engineOptions);
    nw::app::ComposeEngine(engine, options, window.get());

    nw::content::ContentLibrary library(engine, ContentRoot(options));
    if (!LoadFirstScene(engine, library, options.scene.empty() ? kFirstScene : options.scene)) return 1;

    nw::platform::RunOptions run;
    run.frames = options.frames.value_or(-1);
    run.screenshotPath = options.screenshotFile;
    // Measuring (--no-vsync with --stats) wants every frame the machine can draw.
    run.capFrameRate = !(options.noVsync && options.stats);
    const auto result = nw::platform::RunWindowed(engine, *window, run);
    if (options.stats) {
        std::printf("%s\n", nw::platform::FormatRunResult(result).c_str());
        std::printf("window %dx%d, %s, %s, quality %s\n", window->drawableWidth(), window->drawableHeight(),
                    window->videoDriver().c_str(), window->glRenderer().c_str(),
                    nw::RenderService::Of(engine).quality().name.c_str());
    }
    if (!options.screenshotFile.empty()) {
        if (!result.screenshotWritten) {
            ReportQuit(engine);
            const std::string why = result.screenshotError.empty()
                                        ? "the run ended before its last frame was drawn"
                                        : result.screenshotError;
            std::fprintf(stderr, "nightward: screenshot not written: %s\n", why.c_str());
            return engine.exitCode() != 0 ? engine.exitCode() : 1;
        }
        std::printf("screenshot written to %s\n", options.screenshotFile.c_str());
    }
    ReportQuit(engine);
    return engine.exitCode();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = nw::app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "nightward: %s\n%s", parsed.error.c_str(), nw::app::UsageText());
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::printf("%s", nw::app::UsageText());
        return 0;
    }
    try {
        // Every content type, before any content is read; the registry is read-only from then on.
        nw::content::TypeRegistry& types = nw::content::TypeRegistry::Program();
        nw::game::RegisterGameTypes(types);
        nw::levelviewer::RegisterLevelViewerTypes(types);
        types.Freeze();
        if (options.checkContent) return CheckContent(options);
        if (options.headless) return RunHeadless(options);
        return RunInWindow(options);
    } catch (const std::exception& e) {
        // Content errors and a broken content folder end here with their full message.
        std::fprintf(stderr, "nightward: %s\n", e.what());
        return 1;
    }
}
