// nightward: boots the game headless or windowed, or checks the content folder.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "app/HeadlessRunner.h"
#include "app/SoundTool.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/StateHash.h"
#include "engine/platform/window/Window.h"
#include "engine/platform/window/WindowRunner.h"
#include "engine/render/RenderService.h"
#include "game/GameTypes.h"
#include "game/debug/DebugStartStep.h"
#include "tools/levelviewer/LevelViewerTypes.h"

namespace {

using nw::app::CommandLine;

// Until the menus exist, a windowed run opens the level viewer's scene.
constexpr const char* kFirstScene = "Main Menu Scene";

namespace fs = std::filesystem;

fs::path ContentRoot(const CommandLine& options) {
    return options.contentDir.empty() ? fs::path(NIGHTWARD_CONTENT_DIR) : fs::path(options.contentDir);
}

// Why `root` is not a content folder, or nothing. A folder without a scene to start in (a typo,
// /etc) would otherwise check as free of errors and run as an unknown scene.
std::string ContentFolderProblem(const fs::path& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return "content folder " + root.string() + " does not exist";
    const fs::path scenes = root / "scenes";
    if (!fs::is_directory(scenes, ec))
        return root.string() + " is not a content folder: it has no scenes/ folder";
    for (auto it =
             fs::recursive_directory_iterator(scenes, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") return {};
    return root.string() + " is not a content folder: its scenes/ folder holds no scene file (.json)";
}

// False, with the reason printed, when the content folder cannot be used.
bool ContentFolderUsable(const fs::path& root) {
    const std::string problem = ContentFolderProblem(root);
    if (!problem.empty()) std::fprintf(stderr, "nightward: %s\n", problem.c_str());
    return problem.empty();
}

void PrintStateHash(const CommandLine& options, const nw::Engine& engine) {
    if (options.stateHash) std::printf("state hash %s\n", nw::FormatStateHash(nw::StateHash(engine)).c_str());
}

int CheckContent(const CommandLine& options) {
    const auto root = ContentRoot(options);
    if (!ContentFolderUsable(root)) return 1;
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

void SaveDebugStep(const nw::app::CommandLine& options) {
    if (options.debugStep) nw::game::SaveDebugStartStep(static_cast<nw::game::MemoFlag>(*options.debugStep));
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
    if (!ContentFolderUsable(ContentRoot(options))) return 1;
    nw::EngineOptions engineOptions;
    engineOptions.fixedFrameDelta = options.dt;
    if (options.seed) engineOptions.seed = *options.seed;
    nw::Engine engine(engineOptions);
    nw::app::ComposeEngine(engine, options);

    nw::content::ContentLibrary library(engine, ContentRoot(options));
    SaveDebugStep(options);
    if (!LoadFirstScene(engine, library, options.scene)) return 1;

    const auto stats = nw::app::RunFrames(engine, options.frames.value_or(600), options.dt);
    if (options.stats) std::printf("%s\n", nw::app::FormatStats(stats).c_str());
    PrintStateHash(options, engine);
    ReportQuit(engine);
    return engine.exitCode();
}

int RunInWindow(const CommandLine& options) {
    if (!ContentFolderUsable(ContentRoot(options))) return 1;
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
    SaveDebugStep(options);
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
    PrintStateHash(options, engine);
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
        std::fprintf(stderr, "nightward: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::printf("%s", nw::app::UsageText().c_str());
        return 0;
    }
    try {
        // Every content type, before any content is read; the registry is read-only from then on.
        nw::content::TypeRegistry& types = nw::content::TypeRegistry::Program();
        nw::game::RegisterGameTypes(types);
        nw::levelviewer::RegisterLevelViewerTypes(types);
        types.Freeze();
        if (options.checkContent) return CheckContent(options);
        if (!options.writeSound.empty()) return nw::app::WriteSound(options, ContentRoot(options));
        if (options.soundFigures) return nw::app::PrintSoundFigures(ContentRoot(options));
        if (options.headless) return RunHeadless(options);
        return RunInWindow(options);
    } catch (const std::exception& e) {
        // Content errors and a broken content folder end here with their full message.
        std::fprintf(stderr, "nightward: %s\n", e.what());
        return 1;
    }
}
