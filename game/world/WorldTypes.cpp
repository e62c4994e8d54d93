/*
 * Registers the takeable item, the pick-up props, the inspect objects and the glow-only object
 * with the content type registry, then passes the same registry to the door, item, machine, hiding
 * and trigger registrations. Records come ahead of the components here that carry them. The quoted
 * names are what content writes; they match the member they set except for spriteTexture on the
 * two UI pick-ups.
 */
#include "game/world/WorldTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/shared/contracts/ItemData.h"
#include "game/world/DoorsTypes.h"
#include "game/world/DropableItemController.h"
#include "game/world/HidingTypes.h"
#include "game/world/InteractInspectBase.h"
#include "game/world/InteractPickupBase.h"
#include "game/world/InteractPickupBodyBagBase.h"
#include "game/world/InteractPickupChemicalBase.h"
#include "game/world/InteractPlayableIncludePlayerInspect.h"
#include "game/world/InteractUIPickupBase.h"
#include "game/world/ItemsTypes.h"
#include "game/world/MachinesTypes.h"
#include "game/world/NoticeInteractPickupBase.h"
#include "game/world/NoticeInteractUIJumpscarePickupBase.h"
#include "game/world/NoticeInteractUIPickupBase.h"
#include "game/world/ReactableController.h"
#include "game/world/TriggersTypes.h"

namespace nw::game {

namespace {

// The pick-up props and their kinds.
void RegisterPickupTypes(content::TypeRegistry& types) {
    types.Record<FreezePositionPoint>("FreezePositionPoint")
        .Field("x", &FreezePositionPoint::x)
        .Field("y", &FreezePositionPoint::y)
        .Field("z", &FreezePositionPoint::z);

    // The root of the pick-up family: the other components in this function reach it through their
    // bases. The longest chain is NoticeInteractUIJumpscarePickupBase, then
    // NoticeInteractUIPickupBase, NoticeInteractPickupBase and this type.
    types.Component<InteractPickupBase>("InteractPickupBase")
        .Field("mainMeshRenderers", &InteractPickupBase::mainMeshRenderers)
        .Field("activeOnPick", &InteractPickupBase::activeOnPick)
        .Field("isActiveOnPick", &InteractPickupBase::isActiveOnPick)
        .Field("freezePositionPoint", &InteractPickupBase::freezePositionPoint)
        .Field("adjustPickRotation", &InteractPickupBase::adjustPickRotation)
        .Field("adjustPickPosition", &InteractPickupBase::adjustPickPosition)
        .Field("objectPickedRange", &InteractPickupBase::objectPickedRange)
        .Field("objectPickableStringId", &InteractPickupBase::objectPickableStringId);
    types.Component<InteractUIPickupBase>("InteractUIPickupBase")
        .Base<InteractPickupBase>()
        .Field("spriteTexture", &InteractUIPickupBase::generatedSpriteTexture);
    // The class starts this field at Message_Notice_UseBattery, so a prop meant to show another
    // notice has to set it.
    types.Component<NoticeInteractPickupBase>("NoticeInteractPickupBase")
        .Base<InteractPickupBase>()
        .Field("messageStringId", &NoticeInteractPickupBase::messageStringId);
    // The class has both a spriteTexture and a generatedSpriteTexture member, and the content name
    // spriteTexture is bound to the second. Content therefore chooses a generated picture here,
    // and the ui::Sprite member is not registered.
    types.Component<NoticeInteractUIPickupBase>("NoticeInteractUIPickupBase")
        .Base<NoticeInteractPickupBase>()
        .Field("spriteTexture", &NoticeInteractUIPickupBase::generatedSpriteTexture);
    // The isSpawned flag is left out on purpose of state: it records what happened in the run and
    // has to start false for the first drop to arm the scare.
    types.Component<NoticeInteractUIJumpscarePickupBase>("NoticeInteractUIJumpscarePickupBase")
        .Base<NoticeInteractUIPickupBase>()
        .Field("spawnObject", &NoticeInteractUIJumpscarePickupBase::spawnObject);
    types.Component<InteractPickupBodyBagBase>("InteractPickupBodyBagBase")
        .Base<InteractPickupBase>()
        .Field("animator", &InteractPickupBodyBagBase::animator);
    types.Component<InteractPickupChemicalBase>("InteractPickupChemicalBase").Base<InteractPickupBase>();
}

// The inspect objects and the objects that only glow.
void RegisterInspectTypes(content::TypeRegistry& types) {
    // Names no base, so it shares nothing with the pick-ups and registers its own
    // mainMeshRenderers.
    types.Component<InteractInspectBase>("InteractInspectBase")
        .Field("mainMeshRenderers", &InteractInspectBase::mainMeshRenderers)
        .Field("distanceInspectPlacement", &InteractInspectBase::distanceInspectPlacement)
        .Field("inspectItemStringId", &InteractInspectBase::inspectItemStringId);
    types.Component<InteractPlayableIncludePlayerInspect>("InteractPlayableIncludePlayerInspect")
        .Base<InteractInspectBase>()
        .Field("directorController", &InteractPlayableIncludePlayerInspect::directorController);
    // The materials list is not registered because Awake overwrites it with what it gathers from
    // these renderers.
    types.Component<ReactableController>("ReactableController")
        .Field("mainMeshRenderers", &ReactableController::mainMeshRenderers);
}

}  // namespace

void RegisterWorldTypes(content::TypeRegistry& types) {
    types.Record<ItemData>("ItemData")
        .Field("itemType", &ItemData::itemType)
        .Field("ItemCategoryType", &ItemData::ItemCategoryType)
        .Field("stack", &ItemData::stack)
        .Field("dropableObject", &ItemData::dropableObject);
    types.Component<DropableItemController>("DropableItemController")
        .Field("itemData", &DropableItemController::itemData)
        .Field("mainMeshRenderers", &DropableItemController::mainMeshRenderers);
    // The first two helpers are local to this namespace; the others come from their own headers. A
    // new group of world types needs a call here to be registered along with the rest.
    RegisterPickupTypes(types);
    RegisterInspectTypes(types);
    RegisterDoorsTypes(types);
    RegisterItemsTypes(types);
    RegisterMachinesTypes(types);
    RegisterHidingTypes(types);
    RegisterTriggersTypes(types);
}

}  // namespace nw::game
