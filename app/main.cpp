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
#include "game/GameTypes.h"

namespace {

using nw::app::CommandLine;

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
    library.RegisterScenes();
    if (!engine.scenes().HasScene(options.scene)) {
        std::fprintf(stderr, "nightward: no scene named \"%s\" in %s\n", options.scene.c_str(),
                     library.root().c_str());
        return 1;
    }
    if (!engine.scenes().LoadScene(options.scene)) return 1;  // the error is already in the log

    const auto stats = nw::app::RunFrames(engine, options.frames.value_or(600), options.dt);
    if (options.stats) std::printf("%s\n", nw::app::FormatStats(stats).c_str());
    if (engine.quitRequested() && !engine.quitReason().empty() && engine.exitCode() != 0)
        std::fprintf(stderr, "nightward: %s\n", engine.quitReason().c_str());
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
        nw::game::RegisterGameTypes();
        if (options.checkContent) return CheckContent(options);
        if (options.headless) return RunHeadless(options);
        std::fprintf(stderr,
                     "nightward: this build has no window yet; run headless: "
                     "nightward --headless --scene sandbox --frames 600 --stats\n");
        return 2;
    } catch (const std::exception& e) {
        // Content errors and a broken content folder end here with their full message.
        std::fprintf(stderr, "nightward: %s\n", e.what());
        return 1;
    }
}
