#pragma once
// Switches lists of scene objects on and off; held and configured inside other components.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace nw::game {

class GameObjectsModifier {
public:
    void EnableGameObjects();
    void DisableGameObjects();
    // Called by the owner at its creation, so objects meant to appear later start hidden.
    void SetIfDisableOnAwake();

    std::vector<nw::Ref<nw::GameObject>> enableGameObjects;
    std::vector<nw::Ref<nw::GameObject>> disableGameObjects;
    bool disableOnAwake = true;
};

}  // namespace nw::game
