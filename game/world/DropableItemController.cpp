#include "game/world/DropableItemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "game/core/MaterialHelper.h"
#include "game/presentation/LanguageManager.h"
#include "game/story/DataManager.h"
#include "game/world/ItemSpawnerBase.h"

namespace nw::game {

void DropableItemController::Awake() {
    gameObject().SetLayer(LayerMask::kItem);
    collider = GetComponent<nw::Collider>();
    if (nw::Collider* own = collider.Get()) own->SetIsTrigger(true);
    materials_ = MaterialHelper::GetMaterials(mainMeshRenderers);
    itemData.dropableObject = &gameObject();
}

ItemData DropableItemController::TakeItem() { return itemData; }

void DropableItemController::OnDestroy() {
    // Its spawner lets it go when it leaves the world, not when it is asked for its record: an item a
    // full stack refused stays in the world, and its drawer must still hide it when it shuts.
    if (spawnPointData.spawnPoint)
        if (ItemSpawnerBase* spawner = itemSpawnerBase.Get()) spawner->UnsubscribeDropableItem(*this);
}

std::string DropableItemController::GetItemNameInDictionary() const {
    if (const LanguageManager* language = LanguageManager::Instance()) {
        const auto it = language->languageItemDictionary.find(itemData.itemType);
        if (it != language->languageItemDictionary.end() && !it->second.empty()) return it->second;
    }
    return std::string(EnumName(itemData.itemType));
}

ui::Sprite DropableItemController::ReactableImage() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->takeItemSprite : ui::Sprite{};
}

void DropableItemController::SetCollider(bool enabled) {
    if (nw::Collider* own = collider.Get()) own->SetEnabled(enabled);
}

}  // namespace nw::game
