#pragma once
// The life of one blood picture on the screen, shared by the overlays and the splatters: spawned
// transparent under its parent, faded in, held, faded out, destroyed. On scaled time.
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"

namespace nw::game::detail {

inline constexpr float kBloodFadeInDuration = 0.4f;
inline constexpr float kBloodHoldDuration = 0.5f;
inline constexpr float kBloodFadeOutDuration = 1.0f;

// A copy of `image` under `parent` at opacity 0, fading in, out and away. A template without a canvas
// group on its root gets one, so it fades all the same.
GameObject& SpawnFadingBlood(const ObjectTemplate& image, Transform* parent);

}  // namespace nw::game::detail
