/*
 * Plays a cutscene on a door's first opening. OpenDoor spawns the template, finds the director in
 * the copy, hides the door if asked and hands the director a callback that destroys the copy and
 * shows the door again.
 */
#include "game/world/InteractPlayableIncludePlayerDoorController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameplayManager.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"

namespace nw::game {

void InteractPlayableIncludePlayerDoorController::OpenDoor() {
    InteractDoorController::OpenDoor();
    if (isHasTrigger) return;
    // Set before the checks below, so a missing or unusable cutscene is reported once and not
    // retried on later openings.
    isHasTrigger = true;
    if (!directorController) {
        Log::Warning(DebugName() + ": no cutscene to play");
        return;
    }
    const GameplayManager* gameplay = GameplayManager::Instance();
    GameObject& copy = Instantiate(*directorController, gameplay ? gameplay->mainScene.Get() : nullptr);
    IncludePlayerPlayableDirectorController* director =
        copy.GetComponentInChildren<IncludePlayerPlayableDirectorController>(true);
    if (!director) {
        Log::Warning(DebugName() + ": the cutscene " + std::string(directorController->templateName()) +
                     " has no IncludePlayerPlayableDirectorController");
        Destroy(&copy);
        return;
    }
    playingDirector = director;
    const bool hideDoor = isDoorDisableInPlay;
    if (hideDoor) gameObject().SetActive(false);
    // The callback holds Refs instead of raw pointers, because either object may be gone when the
    // cutscene ends.
    Ref<GameObject> door = &gameObject();
    Ref<GameObject> cutscene = &copy;
    director->PlayDirector([door, cutscene, hideDoor] {
        if (GameObject* c = cutscene.Get()) Destroy(c);
        if (GameObject* d = door.Get(); d && hideDoor) d->SetActive(true);
    });
}

}  // namespace nw::game
