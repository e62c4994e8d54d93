/*
 * Forwards each use of the generator to RepairGeneratorFlagObject::Validate and keeps no repair
 * progress of its own, only a reference to that object.
 */
#include "game/world/machines/InteractGeneratorController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/MaterialHelper.h"
#include "game/story/DataManager.h"

namespace nw::game {

void InteractGeneratorController::Awake() { materials = MaterialHelper::GetMaterials(meshRenderers); }

void InteractGeneratorController::Interact(Ref<PlayerController>) {
    // A found object is remembered, so the search runs again only when the reference is empty.
    if (!repairGeneratorFlagObject) repairGeneratorFlagObject = FindObjectOfType<RepairGeneratorFlagObject>();
    if (RepairGeneratorFlagObject* repair = repairGeneratorFlagObject.Get())
        repair->Validate();
    else
        Log::Info(DebugName() + ": nothing to repair yet");
}

ui::Sprite InteractGeneratorController::ReactableImage() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->interactSprite : ui::Sprite{};
}

}  // namespace nw::game
