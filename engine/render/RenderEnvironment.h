#pragma once
// A scene's lighting environment: the ambient light and distance fog. The first enabled one is used;
// without one the defaults below apply (near-black ambient, thin dark fog).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nw {

struct EnvironmentSettings {
    Color ambientColor{0.018f, 0.019f, 0.024f, 1};
    bool fog = true;
    Color fogColor{0.010f, 0.011f, 0.013f, 1};
    float fogDensity = 0.06f;  // exponential squared: half gone at about 14 m
};

class RenderEnvironment : public Component {
public:
    Color ambientColor = EnvironmentSettings{}.ambientColor;
    bool fog = EnvironmentSettings{}.fog;
    Color fogColor = EnvironmentSettings{}.fogColor;
    float fogDensity = EnvironmentSettings{}.fogDensity;

    EnvironmentSettings settings() const { return {ambientColor, fog, fogColor, fogDensity}; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace nw
