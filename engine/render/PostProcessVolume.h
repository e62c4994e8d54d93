#pragma once
// A post-processing volume and its profile. The profile holds overrides: vignette, depth of field,
// bloom, film grain; an override that is absent or inactive leaves the effect off. Of the enabled
// volumes that apply (global ones, and local ones whose box - the transform's unit cube - holds the
// camera) the one with the highest priority supplies each override; weight fades it.
//
// Depth of field follows a physical lens: subjects at focusDistance (metres) are sharp and the blur
// grows with focalLength (millimetres) and shrinks with the aperture (f-number); a focal length of
// 300 blurs nearly everything.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nw {

struct Vignette {
    bool active = true;
    float intensity = 0.3f;  // 0 none .. 1 dark corners
    float smoothness = 0.4f;
    Color color = Color::Black();
    bool rounded = false;
    Vector2 center{0.5f, 0.5f};
};

struct DepthOfField {
    bool active = true;
    float focusDistance = 10;
    float focalLength = 50;
    float aperture = 5.6f;
};

struct Bloom {
    bool active = true;
    float intensity = 0.8f;
    float threshold = 0.9f;
    float scatter = 0.7f;
    Color tint = Color::White();
};

struct FilmGrain {
    bool active = true;
    float intensity = 0.25f;
};

struct VolumeProfile {
    std::optional<Vignette> vignette;
    std::optional<DepthOfField> depthOfField;
    std::optional<Bloom> bloom;
    std::optional<FilmGrain> filmGrain;
};

class PostProcessVolume : public Component {
public:
    bool isGlobal = true;
    float priority = 0;
    float weight = 1;
    VolumeProfile profile;

    // The override, or none when the profile has none.
    Vignette* TryGetVignette() { return profile.vignette ? &*profile.vignette : nullptr; }
    DepthOfField* TryGetDepthOfField() { return profile.depthOfField ? &*profile.depthOfField : nullptr; }
    Bloom* TryGetBloom() { return profile.bloom ? &*profile.bloom : nullptr; }
    FilmGrain* TryGetFilmGrain() { return profile.filmGrain ? &*profile.filmGrain : nullptr; }

    // Whether the volume applies at a point (always for a global one).
    bool Contains(const Vector3& worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace nw
