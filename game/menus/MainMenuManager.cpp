/*
 * Clears away the last run's managers when the menu wakes, then starts or continues a game on
 * request. InteractStart chooses between NewGame and ContinueGame by a saved flag that NewGame
 * itself sets. Both stop the menu's music and hand the scene change to TransitionManager.
 */
#include "game/menus/MainMenuManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/presentation/IncludePlayerPlayableDirectorManager.h"
#include "game/scenes/TransitionManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

void MainMenuManager::Awake() {
    Singleton::Awake();
    // A duplicate stops here, before it can destroy managers that are in use.
    if (IsDuplicate()) return;
    // A run's managers go with the run: the next gameplay scene makes fresh ones.
    if (DataManager* data = DataManager::Instance()) nw::Destroy(data);
    if (IncludePlayerPlayableDirectorManager* cutscenes = IncludePlayerPlayableDirectorManager::Instance())
        nw::Destroy(cutscenes);
}

void MainMenuManager::AddMainMenuContent(MainMenuContentType mainMenuContentType) {
    Log::Info("Main menu: page " + std::string(EnumName(mainMenuContentType)));
}

void MainMenuManager::InteractStart() {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    // Only a stored 1 continues; any other value, or no preferences manager, starts a new game.
    if (prefs && prefs->GetInt(IntPrefsEnum::PlayerData_Gameplay_Continue_Condition) == 1) {
        ContinueGame();
    } else {
        NewGame();
    }
}

void MainMenuManager::NewGame() {
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance()) {
        prefs->DefaultContinueGame();
        // Set after the reset, so the flag ends as 1 whatever the reset does to it, and the next
        // InteractStart continues this run.
        prefs->SetInt(IntPrefsEnum::PlayerData_Gameplay_Continue_Condition, 1);
    }
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance()) audio->StopAudioType(AudioType::BGM);
    if (TransitionManager* transition = TransitionManager::Instance())
        transition->SetTransitionOnSceneManager(TransitionType::Loading_Game, SceneManagerEnum::Intro);
    else
        Log::Error("MainMenuManager: no transition manager to start the game");
}

void MainMenuManager::ContinueGame() {
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance()) audio->StopAudioType(AudioType::BGM);
    if (TransitionManager* transition = TransitionManager::Instance())
        transition->SetTransitionOnContinueScene(ContinueSceneEnum::Floor1Scene);
    else
        Log::Error("MainMenuManager: no transition manager to continue the game");
}

}  // namespace nw::game
