/*
 * Gates a scene change on one story condition, read from DataManager at each use, and supplies the
 * button's glow materials and its interaction sprite.
 */
#include "game/world/machines/ButtonLiftController.h"

#include "game/core/MaterialHelper.h"
#include "game/scenes/TransitionManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

void ButtonLiftController::Awake() {
    if (materials.empty())
        if (MeshRenderer* renderer = mainMeshRenderer.Get())
            materials = MaterialHelper::GetMaterials(*renderer);
}

void ButtonLiftController::Interact(Ref<PlayerController>) {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->IsConditionFlag(conditionFlagType)) return;
    // The ending is worked out before the scene change is requested; with no ending path set, the
    // button only changes the scene.
    if (EndingPathController* ending = endingPathController.Get()) ending->CalculateEnding();
    if (TransitionManager* transition = TransitionManager::Instance())
        transition->SetTransitionOnSceneManager(TransitionType::Black, selectedGameplayScene);
}

ui::Sprite ButtonLiftController::ReactableImage() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->interactSprite : ui::Sprite{};
}

}  // namespace nw::game
