// DataManager: the step cutscenes and the checkpoints a run restarts from.
#include "engine/core/Log.h"
#include "game/core/GameplayManager.h"
#include "game/player/PlayerController.h"
#include "game/presentation/IncludePlayerPlayableDirectorManager.h"
#include "game/scenes/TransitionManager.h"
#include "game/story/DataManager.h"

namespace nw::game {
namespace {

// Share of maximum health given back at a checkpoint: a maximum of 100 restores 25, and 90
// restores 22, as the fraction is cut off.
constexpr float kCheckpointHealthFraction = 0.25f;

}  // namespace

void DataManager::PlayStepCutscene(const FlagData& record) {
    IncludePlayerPlayableDirectorManager* cutscenes = IncludePlayerPlayableDirectorManager::Instance();
    if (!cutscenes) {
        Log::Error("DataManager: no cutscene manager to play " +
                   std::string(EnumName(record.includePlayableType)));
        return;
    }
    cutscenes->Play(record.includePlayableType);
}

// Restores the player first, then picks the way back, so the camera and health are already set
// whichever branch follows.
void DataManager::RewardLoadCheckpoint() {
    PlayerController* player = playerController.Get();
    if (!player) {
        Log::Error("DataManager: RewardLoadCheckpoint without a player");
        return;
    }
    player->ResetCameraFromFalling();
    player->health =
        static_cast<float>(static_cast<int>(player->maximumHealth() * kCheckpointHealthFraction));
    player->UpdateHealthStatus();

    const FlagData* record = currentFlag();
    // Only a record that refuses respawning on the spot leads to a reload. With no current record
    // the player carries on where they are.
    if (record && !record->respawnOnCurrentPosition) {
        LoadCheckpoint();
        return;
    }
    TransitionManager* transition = TransitionManager::Instance();
    if (!transition) {
        // Without a transition the callback below would never run, so the player is enabled
        // directly.
        player->EnablePlayer();
        return;
    }
    // Captured by value as a Ref, not a raw pointer, because the callback may run after this
    // function has returned; it looks the player up again and does nothing if they are gone.
    Ref<PlayerController> carried = playerController;
    transition->SetTransition(
        TransitionType::Black,
        [] {
            if (GameplayManager* gameplay = GameplayManager::Instance()) gameplay->MainAmbientScene();
        },
        [carried] {
            if (PlayerController* p = carried.Get()) p->EnablePlayer();
        });
}

// The reload rests wholly on the transition manager, which is handed the player; without it only
// the error is logged.
void DataManager::LoadCheckpoint() {
    TransitionManager* transition = TransitionManager::Instance();
    if (!transition) {
        Log::Error("DataManager: no transition manager to reload the checkpoint");
        return;
    }
    transition->SetTransitionOnSceneManagerOnPlayerPrefs(playerController);
}

}  // namespace nw::game
