/*
 * Applies one active state to each object of a configured list.
 */
#include "game/core/GameObjectsModifier.h"

namespace nw::game {

namespace {
// Objects destroyed since configuration are skipped.
void SetAllActive(const std::vector<nw::Ref<nw::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}
}  // namespace

void GameObjectsModifier::EnableGameObjects() { SetAllActive(enableGameObjects, true); }

void GameObjectsModifier::DisableGameObjects() { SetAllActive(disableGameObjects, false); }

void GameObjectsModifier::SetIfDisableOnAwake() {
    // Works on the enable list, not the disable list: these objects stay hidden until
    // EnableGameObjects shows them.
    if (disableOnAwake) SetAllActive(enableGameObjects, false);
}

}  // namespace nw::game
