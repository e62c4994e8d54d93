#pragma once
// Colours in materials, lights and settings are gamma-encoded; shading works on linear values.
#include <cmath>

#include "engine/core/Math.h"

namespace nw {

inline float GammaToLinear(float v) { return v <= 0 ? 0.0f : std::pow(v, 2.2f); }
inline Vector3 ToLinear(const Color& c) {
    return {GammaToLinear(c.r), GammaToLinear(c.g), GammaToLinear(c.b)};
}

}  // namespace nw
