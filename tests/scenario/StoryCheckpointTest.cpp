// Restarting at a checkpoint: in place during a step that keeps the player where they are, and by
// reloading the scene with the player carried along during one that does not.
#include <gtest/gtest.h>

#include "game/player/PlayerInventoryController.h"
#include "game/scenes/TransitionManager.h"
#include "tests/scenario/StoryFixture.h"

namespace nw {
namespace {

using game::MemoFlag;

TEST(StoryCheckpoint, InPlaceThePlayerStaysAtAQuarterHealthAndGetsControlBackAfterTheCover) {
    test::StoryRun run;
    run.Load();
    // Leaves the step reached as its record stands, with respawnOnCurrentPosition untouched; the
    // reload test clears that flag to get the other path.
    run.data()->NextFlag();
    game::PlayerController* player = run.player();
    // The records stand the player at z = 0, so z = 3 can only survive if the restart leaves the
    // player in place.
    player->transform().SetPosition({5, 0, 3});
    run.engine.RunFrames(3);
    // Control is taken away first, so that finding controlState at the end shows the restart gave
    // it back.
    player->DisablePlayer();

    run.data()->RewardLoadCheckpoint();
    // The inner cast drops any fraction: a maximum of 90 would give 22, not 22.5.
    EXPECT_EQ(player->health, static_cast<float>(static_cast<int>(player->maximumHealth() * 0.25f)));
    run.engine.RunFrames(150);  // the two seconds of a black cover, and a little more
    EXPECT_EQ(run.data()->playerController.Get(), player) << "the same player";
    EXPECT_NEAR(player->transform().position().x, 5, 0.05f);
    EXPECT_NEAR(player->transform().position().z, 3, 0.05f);
    EXPECT_EQ(player->currentState, player->controlState.get());
    // Counted from the start of the run: once before the restart and once for it.
    EXPECT_EQ(run.Logged("Audio: play BGM_HauntedHospital"), 2) << "the ambience restarts under the cover";
}

TEST(StoryCheckpoint, ByReloadTheCarriedPlayerIsTheOnlyOneAndStandsAtTheSavedStepsPoint) {
    test::StoryRun run;
    run.Load();
    run.data()->SwitchFlag(MemoFlag::GotoControlRoom, false);
    // Must follow SwitchFlag, since it edits whichever record is current.
    run.data()->currentFlag()->respawnOnCurrentPosition = false;
    game::PlayerController* player = run.player();
    // Kept only to compare addresses; the reload replaces this manager, so don't dereference it
    // afterwards.
    game::GameplayManager* before = run.gameplay();
    player->transform().SetPosition({9, 0, 9});
    player->playerInventoryController->SetInventory(game::ItemType::Medkit, game::ItemCategoryType::Common);
    run.engine.Step();

    run.data()->RewardLoadCheckpoint();
    // The cap of 600 frames keeps a scene change that never finishes from hanging the test.
    for (int frame = 0; frame < 600 && game::TransitionManager::Instance()->runningSceneChanges() > 0;
         ++frame)
        run.engine.Step();
    run.engine.RunFrames(90);  // the cover fades out

    EXPECT_NE(run.gameplay(), before) << "the reloaded scene's own gameplay manager";
    // Build creates another data manager on each load, so a count of one means the duplicate is
    // gone.
    EXPECT_EQ(run.Count<game::DataManager>(), 1u);
    EXPECT_EQ(run.Count<game::PlayerController>(), 1u);
    EXPECT_EQ(run.player(), player) << "the carried player, not a new one";
    EXPECT_EQ(player->transform().parent(), run.gameplay()->mainScene.Get());
    EXPECT_EQ(run.data()->currentFlag()->memoFlag, MemoFlag::GotoControlRoom);
    // GotoControlRoom is step 3 and its record's point is x = 3, well away from the 9 set above.
    EXPECT_NEAR(player->transform().position().x, 3, 0.05f) << "at the saved step's point";
    EXPECT_EQ(player->currentState, player->controlState.get());
    EXPECT_EQ(player->playerInventoryController->medkitInventory.stack, 1)
        << "the pharmacy's medkit, still held, is not handed back again";
}

}  // namespace
}  // namespace nw
