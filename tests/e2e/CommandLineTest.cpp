// The nightward executable as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/PreferencesStore.h"
#include "tests/e2e/RunNightward.h"
#include "tests/unit/engine/platform/TempFolder.h"

namespace {

using nw::test::Nightward;
using nw::test::Outcome;
using nw::test::StateHashOf;

namespace fs = std::filesystem;

// The printed line is parsed rather than compared, since the timings differ from run to run. What
// can be checked is the frame count asked for, the order of the figures (median, then p99, then
// max) and a memory figure above zero.
TEST(CommandLine, HeadlessSandboxPrintsFrameStatistics) {
    const Outcome run = Nightward("--headless --scene sandbox --frames 600 --stats --seed 3");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    long frames = 0;
    // Starting at -1 makes a figure that was never read fail the range check below instead of
    // passing as 0.
    double median = -1, p99 = -1, max = -1, rss = -1;
    const auto at = run.output.find("frames ");
    ASSERT_NE(at, std::string::npos) << run.output;
    // sscanf returns how many values it filled and stops at the first mismatch, so 5 means that
    // every label up to the memory figure matched. The closing MB comes after the last value and
    // does not affect the count.
    const int read =
        std::sscanf(run.output.c_str() + at, "frames %ld median %lf ms p99 %lf ms max %lf ms peak RSS %lf MB",
                    &frames, &median, &p99, &max, &rss);
    EXPECT_EQ(read, 5) << run.output;
    EXPECT_EQ(frames, 600);
    EXPECT_TRUE(median >= 0 && median <= p99 && p99 <= max) << run.output;
    EXPECT_GT(rss, 0);
}

// The tests that damage one file of a copied content folder expect that damage to be what fails
// the check, so they build on undamaged content passing here.
TEST(CommandLine, ShippedContentPasses) {
    const Outcome run = Nightward("--check-content");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no errors"), std::string::npos) << run.output;
}

TEST(CommandLine, ContentWithAnUnknownFieldFailsNamingFileAndField) {
    // The process id keeps test processes running at the same time out of each other's folder, and
    // the removal clears what an earlier process with the same id may have left. copy is edited in
    // place of the real content, which stays untouched.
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
    // Inserted before the first "type" key, the new field and its trailing comma keep the object
    // valid JSON, so the check has to fail on the field itself and not on the syntax.
    text.insert(at, "\"glowiness\": 3, ");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the executable reads it.
    std::ofstream(scene) << text;

    const Outcome run = Nightward("--check-content --content-dir " + copy.string());
    // The copy goes before the checks, so it is removed whether they pass or fail.
    fs::remove_all(copy);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("sandbox.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("glowiness"), std::string::npos) << run.output;
}

TEST(CommandLine, WriteSoundWritesTheNamedSoundAndPrintsItsFigures) {
    const nw::test::TempFolder folder;
    const Outcome run = Nightward("--write-sound SFX_Medkit " + folder / "medkit.wav");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("sounds/medkit.json"), std::string::npos) << run.output;
    // These are labels searched for in the output; "clipped 0" also carries a value, so a sound
    // that reports clipping from its first sample count on, such as "clipped 12", fails.
    for (const char* figure : {"peak ", "rms ", "dc ", "clipped 0", "bands"})
        EXPECT_NE(run.output.find(figure), std::string::npos) << figure << " in " << run.output;
    // A 16-bit sample takes 2 bytes, so one channel of 1.8 s passes 100000 bytes from about 27800
    // samples a second. The limit catches a truncated file without fixing the exact size.
    EXPECT_GT(fs::file_size(folder / "medkit.wav"), 100000u) << "1.8 s of 16-bit samples";

    const Outcome unknown = Nightward("--write-sound SFX_NoSuchThing " + folder / "x.wav");
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.output.find("SFX_NoSuchThing"), std::string::npos) << unknown.output;
    // Exit code 2 stands for a command line that cannot be used, here one with no output file,
    // while the unknown sound above is a well-formed request that fails with 1.
    EXPECT_EQ(Nightward("--write-sound SFX_Medkit").exitCode, 2) << "a file is needed";
}

TEST(CommandLine, ANameWithoutASoundRecordFailsTheCheck) {
    const fs::path copy = fs::temp_directory_path() / ("nightward-audio-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(NIGHTWARD_CONTENT_DIR, copy, fs::copy_options::recursive);
    const fs::path records = copy / "audio" / "audio-extended-manager.json";
    std::ifstream in(records);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const auto at = text.find("{\"audioName\": \"SFX_Medkit\"");
    ASSERT_NE(at, std::string::npos);
    // Erases from the opening brace up to, but not including, the line break, so the comma after
    // the record goes with it. This relies on the record filling one line and not being the last
    // in its list; otherwise the JSON would break and the check would fail for another reason.
    text.erase(at, text.find('\n', at) - at);
    std::ofstream(records) << text;

    const Outcome run = Nightward("--check-content --content-dir " + copy.string());
    fs::remove_all(copy);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("no record for SFX_Medkit"), std::string::npos) << run.output;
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
    // The searched text is 10 characters long, so the room lands just after the opening bracket
    // and becomes the first entry. Its trailing comma needs another room to follow. The room is an
    // ordinary 4 by 4 in size; only its x of 1000000 is beyond the 10000 m limit.
    text.insert(at + 10, R"({"name": "Far", "x": [1000000, 1000004], "z": [0, 4]}, )");
    std::ofstream(plan) << text;

    const Outcome run = Nightward("--check-content --content-dir " + copy.string());
    fs::remove_all(copy);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The index is 0 because the room was inserted at the front of the list.
    EXPECT_NE(run.output.find("levels/sandbox.json: /rooms/0/x: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("within 10000 m of the level's origin"), std::string::npos) << run.output;
}

TEST(CommandLine, BadInputGetsAClearMessage) {
    struct Case {
        const char* args;
        const char* says;
    };
    // Each case pairs a command line with a piece of text its message must contain, which is the
    // option or scene at fault or the reason. Only a nonzero exit code is asked for here; the next
    // test pins the code for bad option values.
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
    EXPECT_NE(help.output.find("--state-hash"), std::string::npos);
}

// Values out of range, not numbers, missing or empty: one line naming the option, exit 2, and
// nothing run or written. An empty --data-dir once meant the real saves.
TEST(CommandLine, BadValuesAreRefusedInOneLineBeforeAnythingRuns) {
    const nw::test::TempFolder saves;
    struct Case {
        const char* args;
        const char* says;
    };
    // The numbers sit on the edges: 100000001 is one above the largest frame count, and
    // 18446744073709551616 is one above the largest unsigned 64-bit value. 1e3 and 1.5 begin with
    // valid digits, so a parser that stops early would accept them. nan compares false with both
    // limits, so a test for too small or too large alone would let it through. The quoted pairs
    // reach the program as empty arguments because the command goes through a shell.
    for (const Case& c : {
             Case{"--frames 100000000000", "--frames needs a whole number of frames from 0 to 100000000"},
             Case{"--frames 9223372036854775807", "--frames needs"},
             Case{"--frames 100000001", "--frames needs"},
             Case{"--frames -1", "--frames needs"},
             Case{"--frames 1e3", "--frames needs"},
             Case{"--frames", "--frames needs"},
             Case{"--dt 0.00001", "--dt needs seconds per frame from 0.0001 to 1"},
             Case{"--dt 2", "--dt needs"},
             Case{"--dt nan", "--dt needs"},
             Case{"--dt inf", "--dt needs"},
             Case{"--dt fast", "--dt needs"},
             Case{"--seed -1", "--seed needs a whole number from 0 to 18446744073709551615"},
             Case{"--seed 18446744073709551616", "--seed needs"},
             Case{"--seed 1.5", "--seed needs"},
             Case{"--quality 1.0", "--quality needs"},
             Case{"--quality -1", "--quality needs"},
             Case{"--data-dir ''", "--data-dir needs a folder, not an empty value"},
             Case{"--content-dir ''", "--content-dir needs a folder, not an empty value"},
             Case{"--record ''", "--record needs a file, not an empty value"},
             Case{"--replay ''", "--replay needs a file, not an empty value"},
             Case{"--input-script ''", "--input-script needs a file, not an empty value"},
             Case{"--scene ''", "--scene needs a scene name, not an empty value"},
             Case{"--screenshot '' --scene sandbox", "--screenshot needs a file, not an empty value"},
             Case{"--input-script a.input --replay b.input", "exclude each other"},
         }) {
        // The case comes after a command line that would run by itself, so the refusal is due to
        // the added option. Being last also leaves the bare --frames without a value.
        const std::string args = std::string("--headless --scene sandbox --frames 5 ") + c.args;
        // The environment points the saves at the temporary folder, so a store opened by mistake
        // would leave its files where the last check looks.
        const Outcome run = Nightward(args, "env NIGHTWARD_DATA_DIR=" + saves.path());
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        // rfind with position 0 can match only at the start, so this asks that the output begins
        // with the program's name.
        EXPECT_EQ(run.output.rfind("nightward: ", 0), 0u) << args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << args << "\n" << run.output;
        // One line break in the whole output means that nothing was printed besides the message,
        // such as a usage text or a log line.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << args << "\n" << run.output;
    }
    EXPECT_TRUE(fs::is_empty(saves.path())) << "no run started, so no store was opened";
}

// A folder with no scene to start in is not content: checking it or running from it says so.
TEST(CommandLine, AFolderWithoutScenesIsNoContentFolder) {
    const nw::test::TempFolder folder;
    const std::string empty = folder / "empty", noScenes = folder / "no-scenes";
    // This folder has a scenes/ folder, but it holds only a subfolder and a text file, neither of
    // which counts as a scene. The other one has content of another kind and no scenes/ at all, so
    // the two reach different messages.
    fs::create_directories(empty + "/scenes/sub");
    fs::create_directories(noScenes + "/text");
    nw::test::WriteFile(empty + "/scenes/readme.txt", "not a scene");
    nw::test::WriteFile(noScenes + "/text/a.json", "{}");
    struct Case {
        // Owned strings, unlike the cases above: these texts are joined at run time, and pointers
        // into the temporaries would dangle by the time the loop body reads them.
        std::string args;
        std::string says;
    };
    for (const Case& c : {
             Case{"--check-content --content-dir /etc",
                  "/etc is not a content folder: it has no scenes/ folder"},
             Case{"--check-content --content-dir " + noScenes, noScenes + " is not a content folder"},
             Case{"--check-content --content-dir " + empty,
                  empty + " is not a content folder: its scenes/ folder holds no scene file"},
             Case{"--check-content --content-dir " + folder / "missing",
                  folder / "missing" + " does not exist"},
             Case{"--headless --scene sandbox --frames 5 --content-dir " + noScenes, noScenes},
             Case{"--scene sandbox --frames 5 --content-dir " + empty, empty},
         }) {
        const Outcome run = Nightward(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
        // A folder without content has nothing in it to be wrong, so a check that only counted
        // errors could report success.
        EXPECT_EQ(run.output.find("no errors"), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST(CommandLine, FirstLaunchWritesTheDefaultsIntoAnEmptyDataFolder) {
    const fs::path data = fs::temp_directory_path() / ("nightward-data-" + std::to_string(::getpid()));
    // The folder must not exist yet, or the run would not be a first launch.
    fs::remove_all(data);
    const Outcome run = Nightward("--headless --scene sandbox --frames 10 --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    {
        // The store is opened only after the run has ended, and the block closes it again before
        // its folder is removed.
        nw::PreferencesStore store(nw::PreferencesStore::FileIn(data.string()));
        EXPECT_EQ(store.Keys().size(), 23u) << "22 defaults and the first-launch marker";
        EXPECT_EQ(store.GetInt("Settings_Graphic_Quality_Index"), 1);
        EXPECT_FLOAT_EQ(store.GetFloat("Settings_Control_Camera_Sensitivity"), 0.8f);
    }
    fs::remove_all(data);
}

// The hash a run printed with --state-hash, or "" (the run's output follows in the failure).
// The level viewer walks with W: a run driven by input, recorded, ends in the same state when it is
// replayed, and in another when the recording is changed.
TEST(CommandLine, AReplayEndsInTheStateOfTheRecordedRun) {
    const nw::test::TempFolder folder;
    const std::string script = folder / "walk.input", recording = folder / "walk.recorded",
                      changed = folder / "changed.recorded";
    // The key is held from frame 10 to frame 70 of 120, so the viewer walks for 60 frames and the
    // run goes on for 50 more after the release.
    nw::test::WriteFile(script, "nightward-input 1\nframe 10\nkey down w\nframe 70\nkey up w\n");
    const std::string common =
        "--headless --scene sandbox --frames 120 --seed 7 --state-hash --data-dir " + folder / "data";

    const Outcome recorded = Nightward(common + " --input-script " + script + " --record " + recording);
    const std::string walked = StateHashOf(recorded);
    // StateHashOf returns an empty string for a failed run, and two empty strings would compare
    // equal. Checking for 16 characters first makes the equalities below mean something.
    ASSERT_EQ(walked.size(), 16u) << recorded.output;
    EXPECT_EQ(StateHashOf(Nightward(common + " --input-script " + script)), walked)
        << "two runs of the same input end alike";
    const Outcome replayed = Nightward(common + " --replay " + recording);
    EXPECT_EQ(StateHashOf(replayed), walked) << replayed.output;

    // Without the key press the viewer stays where it stood.
    std::string text = nw::test::ReadFile(recording);
    const auto press = text.find("key down w\n");
    ASSERT_NE(press, std::string::npos) << text;
    // The erased text is 11 characters with its line break, so the whole line goes and the
    // recording stays readable. The later key release remains, now without a press before it.
    nw::test::WriteFile(changed, text.erase(press, 11));
    const std::string stood = StateHashOf(Nightward(common + " --replay " + changed));
    // Without this an empty hash from a failed replay would count as a different state in the next
    // check.
    EXPECT_EQ(stood.size(), 16u);
    EXPECT_NE(stood, walked);
    EXPECT_EQ(StateHashOf(Nightward(common)), stood)
        << "a run without input ends where the changed replay did";
    EXPECT_NE(StateHashOf(Nightward(common + " --seed 8 --input-script " + script)), walked)
        << "another seed, another random state";

    const Outcome missing = Nightward(common + " --replay " + recording + ".missing");
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.output.find(".missing"), std::string::npos) << missing.output;
    // A recording cut short in the middle of a line.
    std::ofstream(recording, std::ios::app) << "frame 120 0.016666666666666666\nmouse move 64";
    // The appended last line ends without a line break, as when writing stops halfway. This
    // damages the recording itself, so it has to come after every replay that needs it whole.
    const Outcome cut = Nightward(common + " --replay " + recording);
    EXPECT_EQ(cut.exitCode, 1) << cut.output;
    EXPECT_NE(cut.output.find(recording + ":"), std::string::npos) << cut.output;
    EXPECT_NE(cut.output.find("cut short"), std::string::npos) << cut.output;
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
    // The buffer starts as zeros, so a missing or shorter file leaves bytes that do not match the
    // signature.
    std::string magic(8, '\0');
    png.read(magic.data(), 8);
    // These are the 8 bytes that open every PNG file. The length is given so that the comparison
    // covers exactly those bytes.
    EXPECT_EQ(magic, std::string("\x89PNG\r\n\x1a\n", 8)) << "a PNG at " << shot;
    fs::remove(shot);
    fs::remove_all(data);
}

TEST(CommandLine, WindowedRunWithoutADisplaySaysSoInOneLine) {
    // Both display variables are removed so that the test behaves the same on a desktop.
    // SDL_VIDEODRIVER goes too, since it could select a driver that needs no display.
    const Outcome run =
        Nightward("--scene sandbox --frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output.rfind("nightward: cannot open a window: no display", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos)
        << "the headless command is offered: " << run.output;
}

}  // namespace
