// The first floor run as a user starts it: a new game wakes up in the cutscene and gets control, a
// designer's --debug-step continues at a later step, and a step the command line cannot take is
// refused before anything runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/e2e/RunNightward.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

// A save store of its own for each run, so each starts as a first launch.
class StoryRunTest : public ::testing::Test {
protected:
    // The folder name joins the process id with the test's name, so tests do not share saves
    // within one process or between processes. It is emptied first in case an earlier process had
    // the same id.
    StoryRunTest() {
        data = fs::temp_directory_path() / ("nw-story-run-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data);
    }
    ~StoryRunTest() override { fs::remove_all(data); }
    Outcome Run(const std::string& args) {
        // The scene name contains spaces, so it is quoted for the shell. The folder belongs to the
        // test, so a second Run in the same test finds what the first one left there.
        return Nightward("--headless --scene \"Floor 1 Scene\" --log --data-dir " + data.string() + " " +
                         args);
    }
    fs::path data;
};

TEST_F(StoryRunTest, ANewGameWakesUpInTheCutsceneAndGetsControlAfterIt) {
    const Outcome run = Run("--frames 1200");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The line break closes the list: with a further step active, a comma would follow the name
    // and the text would not match.
    EXPECT_NE(run.output.find("GameplayManager: active steps WakeUpAndOpenUGDDoor\n"), std::string::npos)
        << run.output;
    const auto woke = run.output.find("IncludePlayerPlayableDirectorController: play WakeUpCutscene");
    const auto control = run.output.find("Cutscene WakeUpCutscene ended: the player is in control");
    // Both positions are checked before they are compared, because npos is the largest value and a
    // missing end message would otherwise count as coming later.
    ASSERT_NE(woke, std::string::npos) << run.output;
    ASSERT_NE(control, std::string::npos) << run.output;
    EXPECT_LT(woke, control);
}

TEST_F(StoryRunTest, ADebugStepContinuesThereWithEveryEarlierStepActive) {
    const Outcome run = Run("--frames 30 --debug-step RepairGenerator");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Debug: the run continues at step 10 RepairGenerator"), std::string::npos)
        << run.output;
    // Steps count from 0, so step 10 comes with 11 names, from WakeUpAndOpenUGDDoor to
    // RepairGenerator, in story order.
    EXPECT_NE(run.output.find(
                  "active steps WakeUpAndOpenUGDDoor, CheckingTheElevator, GotoPharmacy, "
                  "GotoControlRoom, FindClueInOfficeRoom, InsideMortuaryRoom, OnReceptionist, "
                  "RunningAwayFromTheNurseChase, GotoElevator, RepairingTheElevator, RepairGenerator\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Story: SwitchFlag RepairGenerator (player to its point)"), std::string::npos);
    EXPECT_EQ(run.output.find("WakeUpCutscene"), std::string::npos) << "no wake-up on a continued run";

    // A step can also be given by number: 3 is the fourth name in the list above, GotoControlRoom.
    const Outcome numbered = Run("--frames 5 --debug-step 3");
    EXPECT_NE(numbered.output.find("Story: SwitchFlag GotoControlRoom"), std::string::npos)
        << numbered.output;
}

TEST_F(StoryRunTest, AStepOfAnotherFloorContinuesAtTheFloorsLastStep) {
    // 15 is a valid step number, so it is not refused like those in the next test, but it lies
    // outside this floor and the run falls back to GoingToFloor2.
    const Outcome run = Run("--frames 5 --debug-step 15");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("the run continues at GoingToFloor2"), std::string::npos) << run.output;
}

TEST_F(StoryRunTest, AStepTheCommandLineCannotTakeIsRefusedBeforeAnythingRuns) {
    // 24 and -1 lie just outside 0 to 23, and Roof names no step. The empty value is written as a
    // quoted pair, since otherwise the shell would drop it and the option would have no value at
    // all.
    for (const char* step : {"24", "-1", "Roof", ""}) {
        const Outcome run = Run(std::string("--frames 5 --debug-step ") + (*step ? step : "\"\""));
        EXPECT_EQ(run.exitCode, 2) << step << ": " << run.output;
        EXPECT_NE(run.output.find("--debug-step needs a story step, 0 to 23 or its name"), std::string::npos)
            << run.output;
    }
}

}  // namespace
}  // namespace nw::test
