// A gameplay scene from load to its first playable frame: a new game, a continued run, a saved step
// the scene cannot show, and the story's switches after that.
#include <gtest/gtest.h>

#include "game/debug/DebugStartStep.h"
#include "game/player/FlashlightController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/world/InteractLockableDoorUsingFlagController.h"
#include "tests/scenario/StoryFixture.h"

namespace nw {
namespace {

using game::CharacterWikiEnum;
using game::ItemType;
using game::LevelMode;
using game::MemoFlag;

// Each test builds its own StoryRun and, where it needs saved progress, stores the start step
// before Load, because loading decides where the run begins. After that the tests compare the data
// manager's current step and flags, the gameplay manager's state and the number of matching log
// lines. Holds asks the inventory of a living player, so its caller asserts the player first.
bool Holds(const game::PlayerController& player, ItemType item) {
    return player.playerInventoryController->IsObtained(item);
}

TEST(StoryStart, ANewGameWakesAtHalfHealthWithALowBatteryAtTheFirstStepsPoint) {
    test::StoryRun run;
    run.Load();
    game::PlayerController* player = run.player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(run.Count<game::PlayerController>(), 1u);
    EXPECT_EQ(player->transform().parent(), run.gameplay()->mainScene.Get()) << "under the scene root";
    ASSERT_NE(run.data()->currentFlag(), nullptr);
    EXPECT_EQ(run.data()->currentFlag()->memoFlag, MemoFlag::WakeUpAndOpenUGDDoor);
    // The expected half goes through int, so a fraction is cut off: a maximum of 75 would give 37,
    // not 37.5. The result is a whole number, which lets the comparison be exact.
    EXPECT_EQ(player->health, static_cast<float>(static_cast<int>(player->maximumHealth() * 0.5f)));
    EXPECT_NEAR(player->flashlightController->BatteryPercentage(), 0.6f, 1e-4f);
    EXPECT_NEAR(player->transform().position().x, 0, 1e-3f);
    EXPECT_EQ(run.gameplay()->currentMemoFlags, std::vector<MemoFlag>{MemoFlag::WakeUpAndOpenUGDDoor});
    EXPECT_EQ(run.Logged("Story: SwitchFlag WakeUpAndOpenUGDDoor"), 1);
    EXPECT_EQ(game::PlayerPrefsManager::Instance()->GetInt(
                  game::IntPrefsEnum::PlayerData_Gameplay_ContinueFlag_Index),
              0);
}

TEST(StoryStart, ContinuingAtTheGeneratorActivatesEveryEarlierStepAndHandsTheirItemsBack) {
    test::StoryRun run;
    game::SaveDebugStartStep(MemoFlag::RepairGenerator);
    run.Load();
    game::DataManager* data = run.data();
    ASSERT_NE(run.player(), nullptr);
    // The loop goes one step past the saved one: 0 to 10 must be active and 11 must not, so both a
    // gap and an overrun fail.
    for (int step = 0; step <= 11; ++step)
        EXPECT_EQ(data->GetFlagData(static_cast<MemoFlag>(step))->isActive, step <= 10) << "step " << step;
    EXPECT_EQ(data->currentFlag()->memoFlag, MemoFlag::RepairGenerator);
    EXPECT_EQ(data->levelMode, LevelMode::Medium);
    // Comparing whole vectors also checks order and count, so an entry unlocked twice by the
    // replayed steps would fail.
    EXPECT_EQ(data->characterWikiActives,
              (std::vector<CharacterWikiEnum>{CharacterWikiEnum::Anak_Kecil, CharacterWikiEnum::Pasien,
                                              CharacterWikiEnum::Suster_Siska, CharacterWikiEnum::Kadaver}));
    for (ItemType item : {ItemType::Flashlight, ItemType::Handphone, ItemType::CommonKey, ItemType::Medkit,
                          ItemType::EnergyDrink, ItemType::OfficeKey, ItemType::MortuaryKey,
                          ItemType::FillingCabinetKey, ItemType::KeyCard, ItemType::Screwdriver})
        EXPECT_TRUE(Holds(*run.player(), item)) << EnumName(item);
    EXPECT_FALSE(Holds(*run.player(), ItemType::Gas)) << "the generator's own parts are not handed back";
    // Started at the mortuary, removed for the chase, started at the generator's activation and once
    // more as its step starts; every start first removes what is there, so one set is left.
    EXPECT_EQ(run.gameplay()->enemyStarts(), 3);
    // Each of the three starts counts a removal, even the first, and the chase adds its own: 3 + 1
    // = 4.
    EXPECT_EQ(run.gameplay()->enemyDestroys(), 4);
    EXPECT_EQ(data->GetMemoDataPasses().size(), 10u);
    EXPECT_NEAR(run.player()->transform().position().x, 10, 1e-3f) << "at the step's point";
    EXPECT_EQ(run.Logged("GameplayManager: active steps WakeUpAndOpenUGDDoor, CheckingTheElevator"), 1);
}

TEST(StoryStart, ASavedStepTheSceneHasNoRecordOfContinuesAtItsLatestStep) {
    // The records end at 3, so the saved OnReceptionist has none and the run falls back to
    // GotoControlRoom instead of being left without a current step.
    test::StoryRun run(/*lastRecord=*/3);
    game::SaveDebugStartStep(MemoFlag::OnReceptionist);
    run.Load();
    ASSERT_NE(run.data()->currentFlag(), nullptr);
    EXPECT_EQ(run.data()->currentFlag()->memoFlag, MemoFlag::GotoControlRoom);
    EXPECT_EQ(run.Logged("the run continues at GotoControlRoom"), 1);
}

TEST(StoryStart, ASwitchSavesTheStepResetsTheStoryDoorsAndReplacesTheStepsSpawnedObjects) {
    test::StoryRun run;
    run.Load();
    game::DataManager* data = run.data();
    auto& door =
        run.engine.CreateGameObject("VipDoor").AddComponent<game::InteractLockableDoorUsingFlagController>();
    door.memoFlagKeys = {MemoFlag::CheckingTheElevator};
    // The door is made after Load, so it is put into the manager's list by hand, and before
    // NextFlag, which has to find it there.
    data->interactLockableDoorUsingFlagControllers.push_back(&door);
    GameObject& spawnedBefore = run.engine.CreateGameObject("Leftover");
    // The tag marks the object as spawned by a step; its name only serves the lookup and the log
    // line below.
    spawnedBefore.SetTag(game::DataManager::kFlagObjectSpawnTag);

    data->NextFlag();
    // One frame passes before the checks so that the removal is complete. The spawnedBefore
    // reference must not be used from here on, which is why the object is looked up by name.
    run.engine.Step();
    EXPECT_EQ(data->currentFlag()->memoFlag, MemoFlag::CheckingTheElevator);
    EXPECT_FALSE(door.isLocked) << "the step the door names unlocks it";
    EXPECT_EQ(run.engine.Find("Leftover"), nullptr) << "the previous step's spawned objects go";
    EXPECT_EQ(run.Logged("Story: removing Leftover"), 1);
    EXPECT_EQ(game::PlayerPrefsManager::Instance()->GetInt(
                  game::IntPrefsEnum::PlayerData_Gameplay_ContinueFlag_Index),
              1);
    // A step counts as passed once the run has moved beyond it, so the current one still answers
    // false.
    EXPECT_TRUE(data->IsCurrentMemoFlagPassed(MemoFlag::WakeUpAndOpenUGDDoor));
    EXPECT_FALSE(data->IsCurrentMemoFlagPassed(MemoFlag::CheckingTheElevator));
    // Still x 0, where the new game began. Loading a saved step, by contrast, does place the
    // player at that step's point.
    EXPECT_NEAR(run.player()->transform().position().x, 0, 1e-3f)
        << "a story trigger does not move the player";
    EXPECT_EQ(data->characterWikiActives, std::vector<CharacterWikiEnum>{CharacterWikiEnum::Anak_Kecil});
}

}  // namespace
}  // namespace nw
