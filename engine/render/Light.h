#pragma once
// A light. Spot lights shine along their transform's +Z within spotAngle (the outer cone, full
// angle in degrees), full strength inside innerSpotAngle; point lights shine all round; both fade to
// nothing at `range`. Intensity scales the colour; brightness falls off with the square of the
// distance, so a lamp of intensity 1 lights a surface 1 m away at about full colour.
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace nw {

NW_ENUM(LightType, Spot, Directional, Point)
NW_ENUM(LightShadows, None, Hard, Soft)

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    float innerSpotAngle = 21.8f;
    // Only one spot light casts shadows at a time (the strongest one near the camera), and only at
    // quality levels with shadows.
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;
    float shadowBias = 0.002f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace nw
