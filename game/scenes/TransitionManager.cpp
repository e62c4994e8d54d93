#include "game/scenes/TransitionManager.h"

#include <string>

#include "engine/core/Log.h"

namespace nw::game {

void TransitionManager::SetTransitionOnSceneManager(TransitionType type, SceneManagerEnum scene) {
    SetTransitionOnSceneManager(type, scene, {}, {});
}

void TransitionManager::SetTransitionOnSceneManager(TransitionType type, SceneManagerEnum scene,
                                                    Callback midTransitionCallback,
                                                    Callback endTransitionCallback) {
    lastRequest_ = {type, scene, std::move(midTransitionCallback), std::move(endTransitionCallback)};
    hasRequest_ = true;
    Log::Info("Transition: " + std::string(EnumName(type)) + " to " + std::string(EnumName(scene)) +
              " asked (scene changes are not built yet)");
}

}  // namespace nw::game
