/*
 * Shuffles the scene's spawners on waking, then hands out items on start in falling priority.
 * Important items and keys each go to the first shuffled spawner that has room and accepts their
 * kind, so they claim places before common items do. An item's kind is learned by building a
 * throwaway copy of its template.
 */
#include "game/world/SpawnItemManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/RandomHelper.h"
#include "game/world/DropableItemController.h"
#include "game/world/InteractLockableDoorBase.h"
#include "game/world/ItemSpawnerBase.h"

namespace nw::game {

void SpawnItemManager::Awake() {
    Singleton::Awake();
    if (IsDuplicate()) return;
    itemSpawnerBases.clear();
    for (ItemSpawnerBase* spawner : RandomHelper::RandomList(nw::FindObjectsOfType<ItemSpawnerBase>()))
        itemSpawnerBases.emplace_back(spawner);
    totalCommonKey = 0;
    for (const InteractLockableDoorUsingKeyController* door :
         nw::FindObjectsOfType<InteractLockableDoorUsingKeyController>(true))
        if (door->keyType == ItemType::CommonKey) ++totalCommonKey;
}

void SpawnItemManager::Start() {
    for (const TemplateRef& item : importantItems) PlaceOnFirstSpawner(item);
    // Three common-key doors mean three separate searches, so a spawner filled by one key is
    // passed over for the next.
    for (std::int32_t key = 0; key < totalCommonKey; ++key) PlaceOnFirstSpawner(commonKeyItemController);

    // Room is checked only now, after the important items and keys have taken their places.
    std::vector<ItemSpawnerBase*> open;
    for (const Ref<ItemSpawnerBase>& spawner : itemSpawnerBases)
        if (spawner && !spawner->IsSpawnFull()) open.push_back(spawner.Get());
    for (ItemSpawnerBase* spawner : RandomHelper::RandomList(open)) spawner->FillItem(commonItems);
}

std::optional<ItemType> SpawnItemManager::ItemTypeOfTemplate(const ObjectTemplate& itemTemplate) {
    // Built under an inactive holder, the copy never wakes: only its configured fields are read.
    GameObject& holder = nw::Engine::Current()->CreateGameObject("ItemTemplateProbe");
    holder.SetActive(false);
    GameObject& copy = nw::Instantiate(itemTemplate, &holder.transform());
    std::optional<ItemType> type;
    if (const auto* item = copy.GetComponent<DropableItemController>()) type = item->GetItemType();
    // The copy is a child of the holder and goes with it; the type has already been read out by
    // value.
    nw::Destroy(&holder);
    return type;
}

ItemSpawnerBase* SpawnItemManager::FindSpawnerFor(ItemType itemType) const {
    // The list was shuffled in Awake, so taking the first match still varies the place between
    // runs.
    for (const Ref<ItemSpawnerBase>& spawner : itemSpawnerBases)
        if (spawner && !spawner->IsSpawnFull() && spawner->IsAllowed(itemType)) return spawner.Get();
    return nullptr;
}

void SpawnItemManager::PlaceOnFirstSpawner(const TemplateRef& itemTemplate) {
    // An unset template is skipped without a message, for example when no common key is
    // configured.
    if (!itemTemplate) return;
    const std::optional<ItemType> type = ItemTypeOfTemplate(*itemTemplate);
    if (!type) {
        Log::Error(DebugName() + ": " + std::string(itemTemplate->templateName()) +
                   " makes no takeable item");
        return;
    }
    if (ItemSpawnerBase* spawner = FindSpawnerFor(*type))
        spawner->AddItem(itemTemplate);
    else
        Log::Warning(DebugName() + ": no spawner with room takes " + std::string(EnumName(*type)));
}

}  // namespace nw::game
