/*
 * Turns a use into a story change. The base class asks DataManager to switch to triggerFlag; the
 * derived class replaces only Interact, keeping the inherited materials and sprite, and calls
 * Validate on the GoingToFloor2FlagObject instead.
 */
#include "game/world/machines/InteractFlagTriggerController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/MaterialHelper.h"
#include "game/story/DataManager.h"

namespace nw::game {

void InteractFlagTriggerController::Awake() {
    materials = MaterialHelper::GetMaterials(mainMeshRenderers);
    if (BoxCollider* box = GetComponent<BoxCollider>()) box->SetIsTrigger(true);
}

void InteractFlagTriggerController::Interact(Ref<PlayerController>) {
    if (DataManager* data = DataManager::Instance()) data->SwitchFlag(triggerFlag, false);
}

ui::Sprite InteractFlagTriggerController::ReactableImage() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->interactSprite : ui::Sprite{};
}

// The lift's story object lives only while its step does; left empty, the live one is looked up.
void InteractFlagTriggerGoingToFloor2Controller::Interact(Ref<PlayerController>) {
    // The search is repeated at each use while the reference is empty, so a use before the step
    // begins costs only a log line and a later one can still find the object.
    if (!goingToFloor2FlagObject) goingToFloor2FlagObject = FindObjectOfType<GoingToFloor2FlagObject>();
    if (GoingToFloor2FlagObject* flag = goingToFloor2FlagObject.Get())
        flag->Validate();
    else
        Log::Info(DebugName() + ": the lift is not ready yet");
}

}  // namespace nw::game
