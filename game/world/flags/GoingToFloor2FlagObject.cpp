/*
 * Decides what using the lift does: while the power switch found on waking is unused, the player
 * only gets a notice. Otherwise the ending is recorded and the prescription scene follows, after
 * the cutscene if there is one.
 */
#include "game/world/flags/GoingToFloor2FlagObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/menus/PrescriptionManager.h"
#include "game/presentation/MessageManager.h"
#include "game/scenes/TransitionManager.h"
#include "game/world/machines/InteractSwitchController.h"

namespace nw::game {

void GoingToFloor2FlagObject::Awake() {
    interactSwitchController = FindObjectOfType<InteractSwitchController>(true);
}

void GoingToFloor2FlagObject::Validate() {
    const InteractSwitchController* power = interactSwitchController.Get();
    // A missing switch counts as power still off, so the lift stays closed.
    if (!power || !power->hasInteract) {
        if (MessageManager* messages = MessageManager::Instance())
            messages->PopMessage(powerupSwitchFirstStringId);
        return;
    }
    if (GameObject* shaft = lift.Get()) shaft->SetActive(false);
    // Recorded before the cutscene starts, so both ways of leaving below carry the ending.
    if (PrescriptionManager* prescription = PrescriptionManager::Instance())
        prescription->AddEndingPathType(EndingPathType::SecondFloorEnding);
    // Captures nothing and looks the manager up when it runs, so it does not depend on this object
    // still existing.
    const auto leave = [] {
        if (TransitionManager* transition = TransitionManager::Instance())
            transition->SetTransitionOnSceneManager(TransitionType::Black, SceneManagerEnum::Prescription);
    };
    IncludePlayerPlayableDirectorController* director = directorController.Get();
    if (!director) {
        Log::Warning(DebugName() + ": no lift cutscene; leaving at once");
        leave();
        return;
    }
    director->gameObject().SetActive(true);
    director->PlayDirector(leave);
}

}  // namespace nw::game
