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

    // Depth of field, as the focal length each request aims for (the volume's depth of field joins
    // with the smooth changes).
    static constexpr float blurValueOfFocalLenghtDepthOfField = 300;
    float defaultFocalLenghtDepthOfField = 1;
    void SetDepthOfFieldIntensityToDefault() { standInFocalLength = defaultFocalLenghtDepthOfField; }
    void SetDepthOfFieldSmoothIntensityToDefault() { standInFocalLength = defaultFocalLenghtDepthOfField; }
    void SetDepthOfFieldSmoothIntensityToBlurred() { SetDepthOfFieldSmoothIntensityToBlurred(1); }
    void SetDepthOfFieldSmoothIntensityToBlurred(float /*duration*/) {
        standInFocalLength = blurValueOfFocalLenghtDepthOfField;
    }
    float standInFocalLength = 1;

private:
    // The profile's vignette override, looked up each time: the profile belongs to the volume.
    Vignette* VigniteOnFilter() const;
};

}  // namespace nw::game
