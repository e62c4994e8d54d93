/*
 * Takes a gameplay scene from load to its current story step and spawns or removes its enemies.
 * Start runs as a chain in which each stage needs the one before: records go to the DataManager,
 * the player is placed, the saved steps are read and trimmed to those the scene holds, and then
 * they are activated. Without a DataManager or a StorylineManager the chain stops early, but the
 * ambient music is already playing.
 */
#include "game/core/GameplayManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/StorylineManager.h"
#include "game/enemies/base/EnemyStateMachine.h"
#include "game/enemies/spawning/EnemySpawnerManager.h"
#include "game/menus/AdsManager.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/story/DataManager.h"
#include "game/world/InteractLockableDoorUsingFlagController.h"

namespace nw::game {
namespace {

// The saved steps this scene can continue from: a saved step the scene holds no record for (one of
// another floor) falls back to the latest step it does hold, so a run never starts on a missing record.
std::vector<MemoFlag> PlayableMemoFlags(std::vector<MemoFlag> flags, DataManager& data) {
    // The size before trimming, from which the warning derives the saved step: five flags name the
    // step with value 4, which relies on the list holding the steps from 0 in order. The loop
    // never drops the first flag, so a non-empty list stays non-empty.
    const std::size_t saved = flags.size();
    while (flags.size() > 1 && !data.GetFlagData(flags.back())) flags.pop_back();
    if (flags.size() != saved && !flags.empty())
        Log::Warning("GameplayManager: this scene has no record of the saved step " +
                     std::string(EnumName(static_cast<MemoFlag>(saved - 1))) + "; the run continues at " +
                     std::string(EnumName(flags.back())));
    return flags;
}

}  // namespace

void GameplayManager::Awake() {
    Singleton::Awake();
    if (IsDuplicate()) return;
    for (InteractLockableDoorUsingFlagController* door :
         FindObjectsOfType<InteractLockableDoorUsingFlagController>(true))
        interactLockableDoorUsingFlagControllers_.push_back(door);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
}

void GameplayManager::Start() {
    MainAmbientScene();
    DataManager* data = DataManager::Instance();
    if (!data) {
        Log::Error("GameplayManager: the scene has no DataManager; the story does not start");
        return;
    }
    // Has to come before PlayableMemoFlags, which asks the DataManager for these records.
    data->SetMemo();
    data->GetFlagDoor();
    if (PlayerController* player = data->playerController.Get()) {
        // Set before the call below, which moves the player under it.
        player->mainScene = mainScene;
        player->PlayerToMainScene();
    }
    if (!StorylineManager::Instance()) {
        // A lab scene: a player and its managers, no story.
        Log::Info("GameplayManager: no story records in this scene; no story step starts");
        return;
    }
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    // Without a store the run begins at the opening step.
    currentMemoFlags =
        prefs ? prefs->GetSavingMemoFlags() : std::vector<MemoFlag>{MemoFlag::WakeUpAndOpenUGDDoor};
    currentMemoFlags = PlayableMemoFlags(std::move(currentMemoFlags), *data);

    std::string steps;
    for (MemoFlag flag : currentMemoFlags) {
        data->SetActiveFlag(flag);
        steps += (steps.empty() ? "" : ", ") + std::string(EnumName(flag));
    }
    Log::Info("GameplayManager: active steps " + steps);
    // The loop activated the steps in order; only the last one, the step the run continues from,
    // is switched to.
    data->SwitchFlag(currentMemoFlags.back(), true);
}

void GameplayManager::MainAmbientScene() {
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance())
        audio->Play(AudioName::BGM_HauntedHospital, false, 1);
}

void GameplayManager::StartEnemy() {
    // Removing first makes a repeated call replace the enemies instead of adding to them. It also
    // means each start raises enemyDestroys_ as well.
    DestroyEnemy();
    ++enemyStarts_;
    EnemySpawnerManager* spawner = EnemySpawnerManager::Instance();
    for (std::size_t i = 0; i < enemys.size(); ++i) {
        if (!enemys[i]) continue;
        // Without a spawner the enemy is placed at a default PointData.
        const PointData point = spawner ? spawner->GetPointToPlayerRandom() : PointData{};
        GameObject& enemy = Instantiate(*enemys[i], mainScene.Get(), point.location, point.direction);
        // The priority is the template's position in the list, so a skipped empty entry leaves a
        // gap: with entry 1 empty, the others of three get 0 and 2.
        if (EnemyStateMachine* machine = enemy.GetComponent<EnemyStateMachine>())
            machine->SetPriorityAgent(static_cast<int>(i));
    }
    Log::Info("GameplayManager: StartEnemy (" + std::to_string(enemys.size()) + " enemy templates)");
}

void GameplayManager::DestroyEnemy() {
    ++enemyDestroys_;
    // Searches by component instead of keeping a list of spawned copies, so enemies placed in the
    // scene by other means go too. The whole object is destroyed, not just its state machine.
    for (EnemyStateMachine* enemy : FindObjectsOfType<EnemyStateMachine>(true)) Destroy(&enemy->gameObject());
    Log::Info("GameplayManager: DestroyEnemy");
}

StringId GameplayManager::GetStringIdCurrentGameplay() const {
    switch (currentGameplayScene) {
        case GameplaySceneEnum::Floor1:
            return StringId::FirstFloorScene;
        case GameplaySceneEnum::Floor2:
            return StringId::SecondFloorScene;
        case GameplaySceneEnum::Basement:
            return StringId::Basement;
    }
    // Reached only by a value outside the three enumerators, which then counts as the first floor.
    return StringId::FirstFloorScene;
}

}  // namespace nw::game
