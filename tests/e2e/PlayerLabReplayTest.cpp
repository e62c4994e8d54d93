// The player lab's kept play-through (tests/data/player-lab/playthrough.input) as the nightward
// executable runs it: played as live input and recorded, and replayed from the kept recording, it
// ends in the same state (the scenario tests replay it too and check what that end is).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/input/InputScript.h"
#include "tests/e2e/RunNightward.h"
#include "tests/unit/engine/platform/TempFolder.h"

namespace {

using nw::test::Nightward;
using nw::test::Outcome;
using nw::test::StateHashOf;

TEST(PlayerLabReplay, TheKeptPlaythroughReplaysToTheStateItsLiveRunEndsIn) {
    const std::string kept = std::string(NIGHTWARD_TEST_DATA_DIR) + "/player-lab/playthrough.input";
    ASSERT_TRUE(std::filesystem::exists(kept)) << kept;
    const auto frames = nw::InputScript::Load(kept).length();
    const nw::test::TempFolder folder;
    const std::string common =
        "--headless --scene player-lab --frames " + std::to_string(frames) + " --state-hash";

    const Outcome live = Nightward(common + " --data-dir " + folder / "live" + " --input-script " + kept +
                                   " --record " + folder / "again.input");
    const std::string ending = StateHashOf(live);
    ASSERT_EQ(ending.size(), 16u) << live.output;
    EXPECT_NE(StateHashOf(Nightward(common + " --data-dir " + folder / "idle")), ending)
        << "the play-through changes what a run without input ends in";

    const Outcome replay = Nightward(common + " --data-dir " + folder / "replay" + " --replay " + kept);
    EXPECT_EQ(StateHashOf(replay), ending) << replay.output;
    const Outcome again =
        Nightward(common + " --data-dir " + folder / "again" + " --replay " + folder / "again.input");
    EXPECT_EQ(StateHashOf(again), ending) << "its own recording replays alike";
}

}  // namespace
