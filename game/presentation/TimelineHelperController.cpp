/*
 * Gives timeline signals three ways to leave a scene, each handing a cover type and a target scene
 * to the transition manager. Without that manager a step logs a warning and changes no scene. The
 * end of an ending also takes down the persistent managers before it asks for the change, so the
 * order inside it matters.
 */
#include "game/presentation/TimelineHelperController.h"

#include <string>
#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/presentation/IncludePlayerPlayableDirectorManager.h"
#include "game/scenes/TransitionManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

namespace {
TransitionManager* Transitions(const char* step) {
    TransitionManager* transition = TransitionManager::Instance();
    if (!transition) Log::Warning(std::string("TimelineHelperController: no transition manager for ") + step);
    return transition;
}

// A manager whose object also carries the transition manager loses only itself: the scene change that
// follows needs the transition manager alive.
void DestroyManagerObject(Component& manager) {
    if (manager.GetComponent<TransitionManager>()) {
        Destroy(&manager);
    } else {
        Destroy(&manager.gameObject());
    }
}
}  // namespace

void TimelineHelperController::TranstionToFloor1Scene() {
    if (TransitionManager* transition = Transitions("TranstionToFloor1Scene"))
        transition->SetTransitionOnSceneManager(TransitionType::Loading_Game, SceneManagerEnum::Floor1Scene);
}

void TimelineHelperController::InteractTriggerLiftTransitionAction() {
    TransitionManager* transition = Transitions("InteractTriggerLiftTransitionAction");
    if (!transition) return;
    Ref<PlayerController> player;
    if (DataManager* data = DataManager::Instance()) player = data->playerController;
    // An empty player reference is accepted: the transition checks it at each step and then just
    // changes the scene.
    transition->SetTransitionOnSceneManager(TransitionType::Black, SceneManagerEnum::Floor2Scene, player);
}

void TimelineHelperController::EndEnding() {
    if (DataManager* data = DataManager::Instance()) DestroyManagerObject(*data);
    if (IncludePlayerPlayableDirectorManager* cutscenes = IncludePlayerPlayableDirectorManager::Instance())
        DestroyManagerObject(*cutscenes);
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance()) {
        // The reset goes through the live instance, so it has to come before the manager's object
        // is destroyed.
        prefs->DefaultContinueGame();
        DestroyManagerObject(*prefs);
    }
    if (TransitionManager* transition = Transitions("EndEnding"))
        transition->SetTransitionOnSceneManager(TransitionType::Black, SceneManagerEnum::Prescription);
}

}  // namespace nw::game
