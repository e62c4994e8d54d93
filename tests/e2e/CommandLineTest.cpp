// The nightward executable as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// `environment` goes before the command, e.g. "env -u DISPLAY".
Outcome Nightward(const std::string& args, const std::string& environment = "") {
    const std::string command = environment + " " + std::string(NIGHTWARD_BINARY) + " " + args + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CommandLine, HeadlessSandboxPrintsFrameStatistics) {
    const Outcome run = Nightward("--headless --scene sandbox --frames 600 --stats --seed 3");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    long frames = 0;
    double median = -1, p99 = -1, max = -1, rss = -1;
    const auto at = run.output.find("frames ");
    ASSERT_NE(at, std::string::npos) << run.output;
    const int read =
        std::sscanf(run.output.c_str() + at, "frames %ld median %lf ms p99 %lf ms max %lf ms peak RSS %lf MB",
                    &frames, &median, &p99, &max, &rss);
    EXPECT_EQ(read, 5) << run.output;
    EXPECT_EQ(frames, 600);
    EXPECT_TRUE(median >= 0 && median <= p99 && p99 <= max) << run.output;
    EXPECT_GT(rss, 0);
}

TEST(CommandLine, ShippedContentPasses) {
    const Outcome run = Nightward("--check-content");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no errors"), std::string::npos) << run.output;
}

TEST(CommandLine, ContentWithAnUnknownFieldFailsNamingFileAndField) {
    const fs::path copy = fs::temp_directory_path() / ("nightward-content-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(NIGHTWARD_CONTENT_DIR, copy, fs::copy_options::recursive);
    const fs::path scene = copy / "scenes" / "sandbox.json";
    std::ifstream in(scene);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    // Give the first component of the scene a field no type has.
    const auto at = text.find("\"type\"");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "\"glowiness\": 3, ");
    std::ofstream(scene) << text;

    const Outcome run = Nightward("--check-content --content-dir " + copy.string());
    fs::remove_all(copy);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("sandbox.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("glowiness"), std::string::npos) << run.output;
}

TEST(CommandLine, AFloorPlanWithARoomFarAwayFailsTheCheck) {
    const fs::path copy = fs::temp_directory_path() / ("nightward-far-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(NIGHTWARD_CONTENT_DIR, copy, fs::copy_options::recursive);
    const fs::path plan = copy / "levels" / "sandbox.json";
    std::ifstream in(plan);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const auto at = text.find("\"rooms\": [");
    ASSERT_NE(at, std::string::npos);
    text.insert(at + 10, R"({"name": "Far", "x": [1000000, 1000004], "z": [0, 4]}, )");
    std::ofstream(plan) << text;

    const Outcome run = Nightward("--check-content --content-dir " + copy.string());
    fs::remove_all(copy);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("levels/sandbox.json: /rooms/0/x: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("within 10000 m of the level's origin"), std::string::npos) << run.output;
}

TEST(CommandLine, BadInputGetsAClearMessage) {
    struct Case {
        const char* args;
        const char* says;
    };
    for (const Case& c : {Case{"--frames many --headless", "--frames"}, Case{"--bogus", "unknown option"},
                          Case{"--headless --scene no-such-scene --frames 5", "no-such-scene"},
                          Case{"--dt 0 --headless", "--dt"}, Case{"--quality 3", "--quality"},
                          Case{"--headless --scene sandbox --screenshot x.png", "needs a window"}}) {
        const Outcome run = Nightward(c.args);
        EXPECT_NE(run.exitCode, 0) << c.args;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
    const Outcome help = Nightward("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--check-content"), std::string::npos);
}

TEST(CommandLine, FirstLaunchWritesTheDefaultsIntoAnEmptyDataFolder) {
    const fs::path data = fs::temp_directory_path() / ("nightward-data-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const Outcome run = Nightward("--headless --scene sandbox --frames 10 --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    {
        nw::PreferencesStore store(nw::PreferencesStore::FileIn(data.string()));
        EXPECT_EQ(store.Keys().size(), 23u) << "22 defaults and the first-launch marker";
        EXPECT_EQ(store.GetInt("Settings_Graphic_Quality_Index"), 1);
        EXPECT_FLOAT_EQ(store.GetFloat("Settings_Control_Camera_Sensitivity"), 0.8f);
    }
    fs::remove_all(data);
}

TEST(CommandLine, RecordsARunAndReplaysIt) {
    const fs::path file =
        fs::temp_directory_path() / ("nightward-run-" + std::to_string(::getpid()) + ".input");
    const fs::path data = fs::temp_directory_path() / ("nightward-rec-" + std::to_string(::getpid()));
    const std::string common = "--headless --scene sandbox --frames 120 --data-dir " + data.string();
    const Outcome recorded = Nightward(common + " --record " + file.string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    EXPECT_TRUE(fs::exists(file));
    const Outcome replayed = Nightward(common + " --replay " + file.string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    const Outcome missing = Nightward(common + " --replay " + file.string() + ".missing");
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.output.find(".missing"), std::string::npos) << missing.output;
    // A recording cut short in the middle of a line.
    std::ofstream(file, std::ios::app) << "frame 120 0.016666666666666666\nmouse move 64";
    const Outcome cut = Nightward(common + " --replay " + file.string());
    EXPECT_EQ(cut.exitCode, 1) << cut.output;
    EXPECT_NE(cut.output.find(file.string() + ":"), std::string::npos) << cut.output;
    EXPECT_NE(cut.output.find("cut short"), std::string::npos) << cut.output;
    fs::remove(file);
    fs::remove_all(data);
}

TEST(CommandLine, WindowedRunWritesAScreenshotAndPrintsFps) {
    const fs::path shot =
        fs::temp_directory_path() / ("nightward-shot-" + std::to_string(::getpid()) + ".png");
    const fs::path data = fs::temp_directory_path() / ("nightward-win-" + std::to_string(::getpid()));
    const Outcome run =
        Nightward("--scene render-demo --frames 5 --stats --no-vsync --quality 0 --screenshot " +
                  shot.string() + " --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" fps"), std::string::npos) << run.output;
    std::ifstream png(shot, std::ios::binary);
    std::string magic(8, '\0');
    png.read(magic.data(), 8);
    EXPECT_EQ(magic, std::string("\x89PNG\r\n\x1a\n", 8)) << "a PNG at " << shot;
    fs::remove(shot);
    fs::remove_all(data);
}

TEST(CommandLine, WindowedRunWithoutADisplaySaysSoInOneLine) {
    const Outcome run =
        Nightward("--scene sandbox --frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output.rfind("nightward: cannot open a window: no display", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos)
        << "the headless command is offered: " << run.output;
}

}  // namespace
