#pragma once
// The screen effects over the scene's post-processing volume. This slice holds the vignette that the
// movement controller drives every frame; the smooth changes and the depth of field join it later.
//
//   if (auto* post = PostProcessingManager::Instance()) post->SetVignetteIntensity(0.5f);
#include "engine/core/Ref.h"
#include "engine/render/PostProcessVolume.h"
#include "game/core/Singleton.h"

namespace nw::game {

class PostProcessingManager : public Singleton<PostProcessingManager> {
public:
    // Configured: the volume whose profile holds the vignette.
    Ref<PostProcessVolume> postProcessVolume;
    // The vignette's intensity at creation.
    float defaultIntensityOfVignette = 0;

    void Awake() override;

    // Vignette intensity = value; nothing when the volume or its vignette is missing.
    void SetVignetteIntensity(float value);

private:
    // The profile's vignette override, looked up each time: the profile belongs to the volume.
    Vignette* VigniteOnFilter() const;
};

}  // namespace nw::game
