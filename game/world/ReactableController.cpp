/*
 * Gathers the configured renderers' materials once on waking, and looks up the shared interact
 * icon at each request, giving an empty sprite while no DataManager exists.
 */
#include "game/world/ReactableController.h"

#include "game/core/MaterialHelper.h"
#include "game/story/DataManager.h"

namespace nw::game {

void ReactableController::Awake() { materials = MaterialHelper::GetMaterials(mainMeshRenderers); }

ui::Sprite ReactableController::ReactableImage() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->interactSprite : ui::Sprite{};
}

}  // namespace nw::game
