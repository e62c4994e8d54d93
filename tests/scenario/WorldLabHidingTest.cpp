// The hiding lab played by input: under the ward's bed, into the locker room's locker and twice into
// the locker something walks past, each time out again. The same run is kept as a recording
// (tests/data/world-lab-hiding/hiding.input), which replays to the same end.
//
// To write the recording afresh after the lab changes, run the play-through with
// NIGHTWARD_HIDING_OUT=tests/data/world-lab-hiding/hiding.input set:
//   build/nightward-tests-scenario --gtest_filter='WorldLabHiding.Plays*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Transform.h"
#include "game/player/PlayerController.h"
#include "game/player/states/PlayerBaseState.h"
#include "game/world/InteractHideLockerTriggerPlayableIncludePlayerController.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

const std::filesystem::path kRecording =
    std::filesystem::path(NIGHTWARD_TEST_DATA_DIR) / "world-lab-hiding/hiding.input";

PlayerLab::Options LabOptions() { return PlayerLab::Options::Scene("world-lab-hiding"); }

class HidingRun {
public:
    explicit HidingRun(PlayerLab& theLab)
        : lab(theLab), player(*theLab.player->GetComponent<game::PlayerController>()) {}

    bool offered() const { return lab.Shown("ComeOut"); }
    bool inControl() const { return player.currentState == player.controlState.get(); }

    // Frames from the press of E until the come-out button shows, while the player stays out of sight;
    // -1 if it never shows within `limit` frames.
    int FramesUntilOffered(int limit) {
        for (int frames = 0; frames < limit; ++frames) {
            if (offered()) return frames;
            EXPECT_FALSE(player.EnableTargetable()) << "seen while going in, frame " << frames;
            lab.engine.RunFrames(1);
        }
        return -1;
    }

    // Comes out with E: out of sight for the whole animation, back in control at its end.
    void ComeOutOver(double seconds) {
        lab.Press("e");
        EXPECT_FALSE(offered());
        EXPECT_EQ(player.hideBase, nullptr);
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 2; f < frames - 1; ++f) {
            ASSERT_FALSE(player.EnableTargetable()) << "seen while coming out, frame " << f;
            ASSERT_FALSE(inControl()) << "in control while coming out, frame " << f;
            lab.engine.RunFrames(1);
        }
        lab.engine.RunFrames(3);
        EXPECT_TRUE(inControl());
        EXPECT_TRUE(player.EnableTargetable());
    }

    void HideIn(const std::string& point, Vector3 aim) {
        lab.AimAt(aim);
        lab.Press("e");
        const GameObject* at = lab.Find(point);
        ASSERT_NE(at, nullptr) << point;
        EXPECT_LT(glm::distance(lab.position(), at->transform().position()), 1e-3f) << "parked at " << point;
        EXPECT_TRUE(player.IsPlayerDisable());
    }

    PlayerLab& lab;
    game::PlayerController& player;
};

// Plays the whole lab; the checks along the way are what the player would notice.
void PlayTheLab(PlayerLab& lab) {
    HidingRun run(lab);
    ASSERT_TRUE(run.inControl());

    // Under the bed: 3.1 s to crawl in (the press takes two of them), the locker's sounds.
    lab.WalkTo(5.2f, 4);
    run.HideIn("HidingBed/HidePoint", {6.5f, 0.6f, 4});
    EXPECT_EQ(lab.Logged("Audio: play SFX_OpenLocker"), 1);
    EXPECT_NEAR(run.FramesUntilOffered(400) + 2, 186, 2);
    EXPECT_LT(lab.eye().y, 0.4f) << "the view is under the bed";
    lab.Press("e");  // E again at once: one coming out, the second press finds nothing to leave
    EXPECT_EQ(lab.Logged("Audio: play SFX_CloseLocker"), 1);
    lab.Wait(3.2);
    EXPECT_TRUE(run.inControl());
    EXPECT_GT(lab.eye().y, 1.5f) << "standing again";

    // The plain locker: 1.1 s in; out again and a step away from it.
    lab.WalkTo(4, 7.5f);
    lab.WalkTo(2.5f, 12.4f);
    run.HideIn("HidingLocker/HideStandPoint", {2.5f, 1.2f, 13.4f});
    EXPECT_NEAR(run.FramesUntilOffered(200) + 2, 66, 2);
    run.ComeOutOver(1.1);
    const float insideZ = lab.position().z;
    lab.Hold("w", 60);
    EXPECT_LT(lab.position().z, insideZ - 0.8f) << "walks out of the open locker";

    // The locker something walks past, twice: the way out only at the cover's full black.
    // Both are found through the locker's lists: a hidden object is not found by name.
    const auto* locker = lab.Find("CutsceneLocker")
                             ->GetComponent<game::InteractHideLockerTriggerPlayableIncludePlayerController>();
    ASSERT_NE(locker, nullptr);
    GameObject* chair = locker->gameObjectsModifier.disableGameObjects.at(0).Get();
    GameObject* print = locker->gameObjectsModifier.enableGameObjects.at(0).Get();
    ASSERT_TRUE(chair && print);
    EXPECT_FALSE(print->activeSelf()) << "the hand print waits for the cutscene";
    lab.WalkTo(5.5f, 12.4f);
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        run.HideIn("CutsceneLocker/HideStandPoint", {5.5f, 1.2f, 13.4f});
        EXPECT_FALSE(chair->activeSelf()) << "gone as the player steps in";
        const int frames = run.FramesUntilOffered(600);
        // 1.1 s in, then the 5.5 s cutscene whose cover is black one second after it starts to fall.
        EXPECT_NEAR(frames + 2, static_cast<int>((1.1 + 5.5) * 60), 4);
        EXPECT_TRUE(print->activeSelf());
        EXPECT_EQ(lab.Logged("play PassingCutscene"), visit) << "the cutscene plays on every hiding";
        lab.Wait(1.2);  // the cover clears; the cutscene leaves the player disabled, still inside
        EXPECT_TRUE(run.player.IsPlayerDisable());
        EXPECT_TRUE(run.offered());
        run.ComeOutOver(1.1);
        lab.Hold("s", 1);
    }
    EXPECT_EQ(lab.Logged("the cutscene of 5.5"), 2);
}

TEST(WorldLabHiding, PlaysTheLabInAndOutOfEveryHidingPlace) {
    PlayerLab::Options options = LabOptions();
    if (const char* out = std::getenv("NIGHTWARD_HIDING_OUT")) options.recordTo = out;
    PlayerLab lab(options);
    ASSERT_TRUE(lab.loaded);
    PlayTheLab(lab);
}

TEST(WorldLabHiding, TheRecordedRunReplaysToTheSameEnd) {
    PlayerLab::Options options = LabOptions();
    options.replayFrom = kRecording;
    PlayerLab lab(options);
    ASSERT_TRUE(lab.loaded);
    // Long enough for the whole recording; it ends out of the last locker, in control.
    lab.Wait(60);
    auto* player = lab.player->GetComponent<game::PlayerController>();
    EXPECT_EQ(player->currentState, player->controlState.get());
    EXPECT_EQ(lab.Logged("play PassingCutscene"), 2);
    EXPECT_EQ(lab.Logged("Audio: play SFX_OpenLocker"), 2) << "the bed and the plain locker";
    EXPECT_EQ(lab.Logged("Audio: play SFX_CloseLocker"), 4);
    EXPECT_TRUE(lab.Find("HandPrint")->activeSelf());
    EXPECT_LT(lab.position().z, 13.4f) << "out of the cutscene locker";
}

}  // namespace
}  // namespace nw::test
