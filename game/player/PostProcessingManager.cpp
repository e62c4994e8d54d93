/*
 * Changes the vignette's intensity and the depth of field's focal length on one post-processing
 * volume, either at once or as a tween. The shorter smooth overloads all lead to one full version
 * per effect, which cancels that effect's previous tween, starts from the current value and keeps
 * the new tween's id. Awake stores the vignette's starting intensity, so the return to default
 * relies on it having run. The effect is looked up again for each write, and a write without a
 * volume or effect does nothing.
 */
#include "game/player/PostProcessingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace nw::game {

void PostProcessingManager::Awake() {
    Singleton::Awake();
    // Singleton::Awake comes first, so that a duplicate can stop here without warnings or defaults
    // of its own.
    if (IsDuplicate()) return;
    const Vignette* vignette = vigniteOnFilter();
    const DepthOfField* depthOfField = depthOfFieldOnFilter();
    // Without a volume both lookups are null as well, so this one warning stands in for the two
    // below.
    if (!postProcessVolume) {
        Log::Warning(DebugName() +
                     ": no post-processing volume; vignette and depth-of-field changes show nothing");
    } else {
        if (!vignette)
            Log::Warning(DebugName() + ": the volume's profile has no vignette; its changes show nothing");
        if (!depthOfField)
            Log::Warning(DebugName() +
                         ": the volume's profile has no depth of field; its changes show nothing");
    }
    if (vignette) defaultIntensityOfVignette = vignette->intensity;
    if (depthOfField) defaultFocalLenghtDepthOfField = depthOfField->focusDistance;
}

Vignette* PostProcessingManager::vigniteOnFilter() const {
    PostProcessVolume* volume = postProcessVolume.Get();
    return volume ? volume->TryGetVignette() : nullptr;
}

DepthOfField* PostProcessingManager::depthOfFieldOnFilter() const {
    PostProcessVolume* volume = postProcessVolume.Get();
    return volume ? volume->TryGetDepthOfField() : nullptr;
}

void PostProcessingManager::SetVignetteIntensity(float value) {
    if (Vignette* vignette = vigniteOnFilter()) vignette->intensity = value;
}

void PostProcessingManager::SetVignetteSmoothIntensity(float to, float duration,
                                                       std::function<void()> callback) {
    // Otherwise the old and the new tween would both keep writing the intensity.
    Tween::Cancel(lastvigniteTweenId);
    const Vignette* vignette = vigniteOnFilter();
    // A fade interrupted at 0.3 goes on from 0.3 without a jump. With no vignette, from equals to:
    // nothing shows, but the tween still runs and the callback still comes.
    const float from = vignette ? vignette->intensity : to;
    lastvigniteTweenId =
        Tween::Value(from, to, duration, [this](float value) { SetVignetteIntensity(value); })
            .Ease(easeType)
            .Target(*this)
            .OnComplete([this, to, callback = std::move(callback)] {
                // The exact target is written before the callback, which therefore finds the final
                // value in place.
                SetVignetteIntensity(to);
                if (callback) callback();
            })
            .Id();
}

void PostProcessingManager::SetVignetteSmoothIntensity(float to, float duration) {
    // The null becomes an empty std::function, which is tested before it is called.
    SetVignetteSmoothIntensity(to, duration, nullptr);
}

void PostProcessingManager::SetVignetteSmoothIntensity(float to) {
    SetVignetteSmoothIntensity(to, kDefaultSmoothDuration, nullptr);
}

void PostProcessingManager::SetVignetteSmoothIntensity(float to, std::function<void()> callback) {
    SetVignetteSmoothIntensity(to, kDefaultSmoothDuration, std::move(callback));
}

void PostProcessingManager::SetVignetteSmoothIntensityToDefault() {
    SetVignetteSmoothIntensity(defaultIntensityOfVignette, kDefaultSmoothDuration, nullptr);
}

void PostProcessingManager::SetDepthOfFieldIntensity(float value) {
    if (DepthOfField* depthOfField = depthOfFieldOnFilter()) depthOfField->focalLength = value;
}

void PostProcessingManager::SetDepthOfFieldIntensityToDefault() {
    SetDepthOfFieldIntensity(defaultFocalLenghtDepthOfField);
}

void PostProcessingManager::SetDepthOfFieldSmoothIntensity(float to, float duration) {
    // Depth of field has its own tween id, so fading it does not stop a vignette fade.
    Tween::Cancel(lastDepthOfFieldTweenId);
    const DepthOfField* depthOfField = depthOfFieldOnFilter();
    const float from = depthOfField ? depthOfField->focalLength : to;
    lastDepthOfFieldTweenId =
        Tween::Value(from, to, duration, [this](float value) { SetDepthOfFieldIntensity(value); })
            .Ease(easeType)
            .Unscaled()
            .Target(*this)
            .OnComplete([this, to] { SetDepthOfFieldIntensity(to); })
            .Id();
}

void PostProcessingManager::SetDepthOfFieldSmoothIntensity(float to) {
    SetDepthOfFieldSmoothIntensity(to, kDefaultSmoothDuration);
}

void PostProcessingManager::SetDepthOfFieldSmoothIntensityToDefault() {
    SetDepthOfFieldSmoothIntensity(defaultFocalLenghtDepthOfField, kDefaultSmoothDuration);
}

// The blurred look is a fixed focal length; the overload below differs only in letting the caller
// choose the duration.
void PostProcessingManager::SetDepthOfFieldSmoothIntensityToBlurred() {
    SetDepthOfFieldSmoothIntensity(blurValueOfFocalLenghtDepthOfField, kDefaultSmoothDuration);
}

void PostProcessingManager::SetDepthOfFieldSmoothIntensityToBlurred(float duration) {
    SetDepthOfFieldSmoothIntensity(blurValueOfFocalLenghtDepthOfField, duration);
}

}  // namespace nw::game
