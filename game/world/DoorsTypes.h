#pragma once
// Content registration of the door family.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// InteractDoorBase (obstacle, doorAnimator, mainMeshRenderers; the operations InteractDoor,
// InteractDefaultTime and the sound callbacks the door's animation signals call) and every door kind
// with its configured fields. An automatic door's "automaticTimeChecker" is its timer's duration in
// seconds.
void RegisterDoorsTypes(content::TypeRegistry& types);
}  // namespace nw::game
