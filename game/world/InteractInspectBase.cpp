/*
 * Lets an object be picked up for inspection and put back afterwards. Awake records the resting
 * pose and sets up the tap gate; Interact then only hands the object to the player, whose inspect
 * state calls back for the text, the pose and the gate.
 */
#include "game/world/InteractInspectBase.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/MaterialHelper.h"
#include "game/player/PlayerController.h"
#include "game/presentation/LanguageManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

void InteractInspectBase::Awake() {
    materials = MaterialHelper::GetMaterials(mainMeshRenderers);
    // Must be read before any inspection moves the object, since this is the pose it returns to.
    defaultPosition = transform().position();
    defaultRotation = transform().rotation();
    touchChecker = TimeChecker(kTouchInteractDuration);
}

void InteractInspectBase::Interact(Ref<PlayerController> playerController) {
    PlayerController* player = playerController.Get();
    if (!player) {
        Log::Warning(DebugName() + ": inspected by no player");
        return;
    }
    player->InteractInspectPlayer(this);
}

// Asking spends the tap: after one accepted at 5.0 s, another at 5.6 s is refused and one at 6.1 s
// passes.
bool InteractInspectBase::TouchInteract() { return touchChecker.IsUpdatingTime(); }

ui::Sprite InteractInspectBase::ReactableImage() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->interactSprite : ui::Sprite{};
}

const MaterialList& InteractInspectBase::GetMaterials() const { return materials; }

std::string InteractInspectBase::GetInspectText() const {
    const LanguageManager* language = LanguageManager::Instance();
    if (!language) return {};
    const auto it = language->languageInspectItemDictionary.find(inspectItemStringId);
    // An id without an entry gives an empty text, as does a missing manager.
    return it == language->languageInspectItemDictionary.end() ? std::string{} : it->second;
}

void InteractInspectBase::SetPositionAndRotationToDefault() {
    transform().SetPositionAndRotation(defaultPosition, defaultRotation);
}

void InteractInspectBase::CloseInspect() { touchChecker.UpdateTime(); }

}  // namespace nw::game
