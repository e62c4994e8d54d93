#pragma once
// Content registration of the item spawners, the drawers, the spawn manager and the takeable item kinds.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// The record SpawnPointData (spawnPoint, isPointUsed, UID) and GameObjectsModifier (enableGameObjects,
// disableGameObjects, disableOnAwake); ItemPoint, ItemSpawnerBase, InteractItemSpawnerDrawerBase,
// InteractLockableItemSpawnerDrawerBase (openedLockClip names its unlock sound),
// InteractLockableItemSpawnerDrawerModifierGameObject, SpawnItemManager, DestroyParticleController and
// the DropableItemController kinds with their fields.
void RegisterItemsTypes(content::TypeRegistry& types);
}  // namespace nw::game
