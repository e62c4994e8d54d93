/*
 * Tells the content registry how to build the spawners, drawers, spawn manager and takeable items
 * from scene data. Each string is a name used in content, and each member pointer says where that
 * value is stored. Base ties a type to its parent, so a derived type lists only the fields it
 * adds. RegisterItemsTypes is the single entry point and runs the two helpers, spawners first.
 */
#include "game/world/ItemsTypes.h"

#include <typeinfo>

#include "engine/content/TypeRegistry.h"
#include "game/core/GameObjectsModifier.h"
#include "game/world/DestroyParticleController.h"
#include "game/world/DropableItemController.h"
#include "game/world/ExitKeyDropableItemController.h"
#include "game/world/InteractItemSpawnerDrawerBase.h"
#include "game/world/InteractLockableItemSpawnerDrawerBase.h"
#include "game/world/InteractTriggerFlagDropableItemController.h"
#include "game/world/ItemPoint.h"
#include "game/world/ItemSpawnerBase.h"
#include "game/world/NoticeDropableItemController.h"
#include "game/world/SpawnItemManager.h"
#include "game/world/SpawnPointData.h"

namespace nw::game {

namespace {

void RegisterSpawnerTypes(content::TypeRegistry& types) {
    // A record is a plain value nested inside a component's field, here the entries of
    // spawnPointDatas, and not a component of its own.
    types.Record<SpawnPointData>("SpawnPointData")
        .Field("spawnPoint", &SpawnPointData::spawnPoint)
        .Field("isPointUsed", &SpawnPointData::isPointUsed)
        .Field("UID", &SpawnPointData::UID);
    // Has no fields: its presence on an object is all that GetAllPointHelper looks for.
    types.Component<ItemPoint>("ItemPoint");
    // dropableItemControllers is left out because AddItem fills it while the game runs. With
    // automaticItemPoint set, Start replaces whatever spawnPointDatas content gave.
    types.Component<ItemSpawnerBase>("ItemSpawnerBase")
        .Field("spawnPointDatas", &ItemSpawnerBase::spawnPointDatas)
        .Field("allowedItemTypes", &ItemSpawnerBase::allowedItemTypes)
        .Field("automaticItemPoint", &ItemSpawnerBase::automaticItemPoint)
        .Field("preAddItems", &ItemSpawnerBase::preAddItems);
    // Through its base, a drawer also accepts the spawner's four fields, such as allowedItemTypes
    // and preAddItems.
    types.Component<InteractItemSpawnerDrawerBase>("InteractItemSpawnerDrawerBase")
        .Base<ItemSpawnerBase>()
        .Field("defaultCooldownTimeToInteract", &InteractItemSpawnerDrawerBase::defaultCooldownTimeToInteract)
        .Field("soundType", &InteractItemSpawnerDrawerBase::soundType)
        .Field("mainMeshRenderers", &InteractItemSpawnerDrawerBase::mainMeshRenderers)
        .Field("isClosed", &InteractItemSpawnerDrawerBase::isClosed)
        .Field("drawerAnimator", &InteractItemSpawnerDrawerBase::drawerAnimator);
    // Second step of the chain from spawner to drawer to lockable drawer; only the lock's own
    // fields are listed here.
    types.Component<InteractLockableItemSpawnerDrawerBase>("InteractLockableItemSpawnerDrawerBase")
        .Base<InteractItemSpawnerDrawerBase>()
        .Field("isLocked", &InteractLockableItemSpawnerDrawerBase::isLocked)
        .Field("itemTypeAsKey", &InteractLockableItemSpawnerDrawerBase::itemTypeAsKey)
        .Field("openedLockClip", &InteractLockableItemSpawnerDrawerBase::openedLockClip);
    // Last step of the chain: in content this type takes the spawner, drawer and lock fields as
    // well as these two.
    types
        .Component<InteractLockableItemSpawnerDrawerModifierGameObject>(
            "InteractLockableItemSpawnerDrawerModifierGameObject")
        .Base<InteractLockableItemSpawnerDrawerBase>()
        .Field("gameObjectsModifier",
               &InteractLockableItemSpawnerDrawerModifierGameObject::gameObjectsModifier)
        .Field("isLockMessageTrigger",
               &InteractLockableItemSpawnerDrawerModifierGameObject::isLockMessageTrigger);
    // Stands apart from the spawner chain and has no base, so these four fields are all that is
    // registered for it.
    types.Component<SpawnItemManager>("SpawnItemManager")
        .Field("importantItems", &SpawnItemManager::importantItems)
        .Field("commonItems", &SpawnItemManager::commonItems)
        .Field("commonKeyItemController", &SpawnItemManager::commonKeyItemController)
        .Field("totalCommonKey", &SpawnItemManager::totalCommonKey);
}

void RegisterTakeableKinds(content::TypeRegistry& types) {
    // Adds the notice's id; the three kinds registered next inherit it by naming this type as
    // their base.
    types.Component<NoticeDropableItemController>("NoticeDropableItemController")
        .Base<DropableItemController>()
        .Field("messageStringId", &NoticeDropableItemController::messageStringId);
    // Adds no field, yet needs its own entry because content picks the class by type name, and its
    // TakeItem also sets a story condition.
    types.Component<FlashlightDropableItemController>("FlashlightDropableItemController")
        .Base<NoticeDropableItemController>();
    types.Component<NoticeDropableItemEnableObjectController>("NoticeDropableItemEnableObjectController")
        .Base<NoticeDropableItemController>()
        .Field("enableGameObjects", &NoticeDropableItemEnableObjectController::enableGameObjects);
    types
        .Component<NoticeDropableItemCheckRequireItemAndModificationGameObjectController>(
            "NoticeDropableItemCheckRequireItemAndModificationGameObjectController")
        .Base<NoticeDropableItemController>()
        .Field("gameObjectsModifier",
               &NoticeDropableItemCheckRequireItemAndModificationGameObjectController::gameObjectsModifier);
    // Derives directly from the plain item, so it has no messageStringId to set.
    types.Component<ExitKeyDropableItemController>("ExitKeyDropableItemController")
        .Base<DropableItemController>();
    types.Component<InteractTriggerFlagDropableItemController>("InteractTriggerFlagDropableItemController")
        .Base<DropableItemController>()
        .Field("triggerFlag", &InteractTriggerFlagDropableItemController::triggerFlag);
    types.Component<DestroyParticleController>("DestroyParticleController");
}

}  // namespace

void RegisterItemsTypes(content::TypeRegistry& types) {
    RegisterSpawnerTypes(types);
    RegisterTakeableKinds(types);
}

}  // namespace nw::game
