/*
 * Scales a light's intensity and a bulb's emission by one factor, worked out anew each update from
 * two sine waves and random dropouts. Start reads the intensity that later updates scale, so a
 * value set on the light afterwards is overwritten.
 */
#include "engine/render/LightFlicker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace nw {

void LightFlicker::Start() {
    light_ = GetComponent<Light>();
    if (const Light* light = light_.Get()) level_ = light->intensity;
    phase_ = Random::Range(0.0f, 100.0f);
}

void LightFlicker::Update() {
    const float dt = static_cast<float>(Time::deltaTime());
    phase_ += dt * speed;
    // Two incommensurate waves give an irregular hum.
    const float wave = 0.5f + 0.25f * std::sin(phase_ * 2.1f) + 0.25f * std::sin(phase_ * 5.3f + 1.7f);
    // With a minimum of 0.35, a wave of 0.5 gives 0.35 + 0.65 * 0.5 = 0.675.
    factor_ = minimumFactor + (1 - minimumFactor) * std::clamp(wave, 0.0f, 1.0f);
    if (dropout_ > 0) {
        dropout_ -= dt;
        factor_ *= 0.05f;
    } else if (Random::Range(0.0f, 1.0f) < dropoutChance * dt) {
        // Dimming begins with the next update.
        dropout_ = Random::Range(0.04f, 0.25f);
    }
    if (Light* light = light_.Get()) light->intensity = level_ * factor_;
    if (MeshRenderer* r = bulb.Get()) {
        r->SetEmissionColor(bulbEmission);
        r->SetEmissionIntensity(bulbIntensity * factor_);
    }
}

}  // namespace nw
