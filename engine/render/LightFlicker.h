#pragma once
// Makes a lamp flicker: the light's intensity wavers around its level and now and then drops out
// for a moment; an optional bulb renderer glows along with it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace nw {

class Light;
class MeshRenderer;

class LightFlicker : public Component {
public:
    float minimumFactor = 0.35f;  // the dimmest waver, as a share of the lamp's level
    float speed = 9;              // wavers per second
    float dropoutChance = 0.25f;  // chance per second of a short blackout
    Ref<MeshRenderer> bulb;
    Color bulbEmission{1.0f, 0.9f, 0.65f, 1};
    float bulbIntensity = 1.5f;

    void Start() override;
    void Update() override;

    float factor() const { return factor_; }

private:
    Ref<Light> light_;  // the object's own light; none once it is destroyed
    float level_ = 1;
    float phase_ = 0;
    float dropout_ = 0;  // seconds of blackout left
    float factor_ = 1;
};

}  // namespace nw
