/*
 * Describes the hiding places to the content registry: an abstract base, a locker, a bed and a
 * locker tied to a cutscene, with each base registered ahead of its kinds.
 */
#include "game/world/HidingTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/world/InteractHideBase.h"
#include "game/world/InteractHideBedController.h"
#include "game/world/InteractHideLockerController.h"
#include "game/world/InteractHideLockerTriggerPlayableIncludePlayerController.h"

namespace nw::game {

void RegisterHidingTypes(content::TypeRegistry& types) {
    // The hide point and the meshes are bound once here; the plain locker and the bed add no
    // fields.
    types.Component<InteractHideBase>("InteractHideBase")
        .Field("initializeHidePointTransform", &InteractHideBase::initializeHidePointTransform)
        .Field("mainMeshRenderers", &InteractHideBase::mainMeshRenderers);
    types.Component<InteractHideLockerController>("InteractHideLockerController").Base<InteractHideBase>();
    types.Component<InteractHideBedController>("InteractHideBedController").Base<InteractHideBase>();
    using CutsceneLocker = InteractHideLockerTriggerPlayableIncludePlayerController;
    // Based on the plain locker, so it has the hide point and meshes too. Content uses the full
    // class name, not the alias.
    types.Component<CutsceneLocker>("InteractHideLockerTriggerPlayableIncludePlayerController")
        .Base<InteractHideLockerController>()
        .Field("playerPlayableDirectorController", &CutsceneLocker::playerPlayableDirectorController)
        .Field("gameObjectsModifier", &CutsceneLocker::gameObjectsModifier)
        .Field("disableGameObjectsOnAwake", &CutsceneLocker::disableGameObjectsOnAwake)
        .Field("startDisableGameObjectsOnFirstInteract",
               &CutsceneLocker::startDisableGameObjectsOnFirstInteract);
}

}  // namespace nw::game
