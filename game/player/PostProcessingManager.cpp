#include "game/player/PostProcessingManager.h"

namespace nw::game {

void PostProcessingManager::Awake() {
    Singleton::Awake();
    if (IsDuplicate()) return;
    if (const Vignette* vignette = VigniteOnFilter()) defaultIntensityOfVignette = vignette->intensity;
}

Vignette* PostProcessingManager::VigniteOnFilter() const {
    PostProcessVolume* volume = postProcessVolume.Get();
    return volume ? volume->TryGetVignette() : nullptr;
}

void PostProcessingManager::SetVignetteIntensity(float value) {
    if (Vignette* vignette = VigniteOnFilter()) vignette->intensity = value;
}

}  // namespace nw::game
