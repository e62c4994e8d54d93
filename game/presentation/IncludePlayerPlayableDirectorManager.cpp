/*
 * Turns a cutscene type into a running cutscene. Awake indexes the record list by type, and Play
 * looks the type up there, picks a controller already placed in the scene or one on a fresh copy
 * of the record's template, and hands it the player. A type without a usable record, or a template
 * that cannot be built, ends in a log line and no cutscene.
 */
#include "game/presentation/IncludePlayerPlayableDirectorManager.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameplayManager.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/story/DataManager.h"

namespace nw::game {

// operator[] creates the entry before the search, so a type without a record still has one,
// holding an empty optional. The entries are copies: a change to playableDirectorDatas after this
// point does not reach Play.
void IncludePlayerPlayableDirectorManager::Awake() {
    SingletonWithDontDestroyOnLoad::Awake();
    playableDirectorDictionarys.clear();
    for (IncludePlayerPlableDirectorType type : EnumValues<IncludePlayerPlableDirectorType>()) {
        std::optional<PlayableDirectorData>& entry = playableDirectorDictionarys[type];
        for (const PlayableDirectorData& data : playableDirectorDatas) {
            if (data.type == type) {
                entry = data;
                break;
            }
        }
    }
}

void IncludePlayerPlayableDirectorManager::Start() {
    if (GameplayManager* gameplay = GameplayManager::Instance()) mainScene = gameplay->mainScene;
}

// The manager outlives the scene it took mainScene from: after a floor change the new scene's root is
// the one to spawn under.
Transform* IncludePlayerPlayableDirectorManager::CurrentMainScene() {
    // Asks the GameplayManager again only once the held reference reads null; the result is still
    // null when there is no GameplayManager.
    if (!mainScene.Get())
        if (GameplayManager* gameplay = GameplayManager::Instance()) mainScene = gameplay->mainScene;
    return mainScene.Get();
}

void IncludePlayerPlayableDirectorManager::Play(IncludePlayerPlableDirectorType type) {
    // Stays an empty Ref when there is no DataManager, and is passed on that way.
    Ref<PlayerController> player;
    if (DataManager* data = DataManager::Instance()) player = data->playerController;
    Play(type, std::move(player));
}

void IncludePlayerPlayableDirectorManager::Play(IncludePlayerPlableDirectorType type,
                                                Ref<PlayerController> playerController) {
    auto it = playableDirectorDictionarys.find(type);
    // Two misses end here: a type not in the index, as before Awake has run, and a type indexed
    // without a record.
    if (it == playableDirectorDictionarys.end() || !it->second) {
        Log::Warning(DebugName() + ": no cutscene record for " + std::string(EnumName(type)));
        return;
    }
    const PlayableDirectorData& data = *it->second;
    if (data.destroyOnComplete) {
        // A record that keeps its object skips this search and gets a new copy on each call, even
        // if a matching cutscene is already placed.
        for (IncludePlayerPlayableDirectorController* placed :
             FindObjectsOfType<IncludePlayerPlayableDirectorController>()) {
            if (placed->playableDirectorType != type) continue;
            placed->PlayDirector(std::move(playerController), type, data.destroyOnComplete);
            return;
        }
    }
    // Checked only after the search, so a record may go without a template as long as a placed
    // cutscene of its type is found.
    if (!data.playableDirector) {
        Log::Warning(DebugName() + ": the cutscene record for " + std::string(EnumName(type)) +
                     " has no template");
        return;
    }
    // Declared outside the try so that PlayDirector runs after it: an exception from playing is
    // not reported as a failure to build.
    IncludePlayerPlayableDirectorController* controller = nullptr;
    try {
        GameObject& copy = Instantiate(*data.playableDirector, CurrentMainScene());
        controller = copy.GetComponentInChildren<IncludePlayerPlayableDirectorController>(true);
        if (!controller) {
            Log::Warning(DebugName() + ": the cutscene template " +
                         std::string(data.playableDirector->templateName()) +
                         " has no IncludePlayerPlayableDirectorController");
            // Without this the useless copy would stay in the scene.
            Destroy(&copy);
            return;
        }
    } catch (const std::exception& e) {
        Log::Error(DebugName() + ": the cutscene for " + std::string(EnumName(type)) +
                   " could not be built (" + e.what() + ")");
        return;
    }
    controller->PlayDirector(std::move(playerController), type, data.destroyOnComplete);
}

}  // namespace nw::game
