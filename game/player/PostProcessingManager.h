#pragma once
// The screen effects over the scene's post-processing volume (per-scene manager): the vignette that
// darkens the screen's edges and the depth of field that blurs the view. Smooth changes tween from the
// effect's current value, a new one cancelling the last of that effect: the vignette on scaled time,
// the depth of field on unscaled time so it runs while the game is paused.
//
//   if (auto* post = PostProcessingManager::Instance()) post->SetDepthOfFieldSmoothIntensityToBlurred(0.5f);
//
// The overrides live in the volume's profile, so they are looked up through the volume each time and a
// volume (or an override) that is missing makes every operation do nothing.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/tween/Ease.h"
#include "game/core/Singleton.h"

namespace nw::game {

class PostProcessingManager : public Singleton<PostProcessingManager> {
public:
    // Focal length, in millimetres, that blurs nearly the whole view.
    static constexpr float blurValueOfFocalLenghtDepthOfField = 300;
    // Length of a smooth change when none is given.
    static constexpr float kDefaultSmoothDuration = 1;

    // Configured: the volume whose profile holds the vignette and the depth of field.
    Ref<PostProcessVolume> postProcessVolume;
    // Configured: easing of every smooth change.
    EaseType easeType = EaseType::linear;

    // The vignette's intensity and the depth of field's focus distance at creation.
    float defaultIntensityOfVignette = 0;
    float defaultFocalLenghtDepthOfField = 0;
    // The running tween of each effect, -1 for none.
    int lastvigniteTweenId = -1;
    int lastDepthOfFieldTweenId = -1;

    // The profile's overrides; null when the volume or the override is missing.
    Vignette* vigniteOnFilter() const;
    DepthOfField* depthOfFieldOnFilter() const;

    void Awake() override;

    void SetVignetteIntensity(float value);
    void SetVignetteSmoothIntensity(float to, float duration, std::function<void()> callback);
    void SetVignetteSmoothIntensity(float to, float duration);
    void SetVignetteSmoothIntensity(float to);
    void SetVignetteSmoothIntensity(float to, std::function<void()> callback);
    void SetVignetteSmoothIntensityToDefault();

    // The depth of field's focal length.
    void SetDepthOfFieldIntensity(float value);
    // The focal length back to the recorded default, at once.
    void SetDepthOfFieldIntensityToDefault();
    void SetDepthOfFieldSmoothIntensity(float to, float duration);
    void SetDepthOfFieldSmoothIntensity(float to);
    void SetDepthOfFieldSmoothIntensityToDefault();
    void SetDepthOfFieldSmoothIntensityToBlurred();
    void SetDepthOfFieldSmoothIntensityToBlurred(float duration);
};

}  // namespace nw::game
