#pragma once
// Content registration of the hiding places.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// InteractHideBase (abstract: initializeHidePointTransform, mainMeshRenderers), its kinds
// InteractHideLockerController and InteractHideBedController, the cutscene locker
// InteractHideLockerTriggerPlayableIncludePlayerController (playerPlayableDirectorController,
// gameObjectsModifier, disableGameObjectsOnAwake, startDisableGameObjectsOnFirstInteract) and the
// record GameObjectsModifier (enableGameObjects, disableGameObjects, disableOnAwake) it holds.
void RegisterHidingTypes(content::TypeRegistry& types);
}  // namespace nw::game
