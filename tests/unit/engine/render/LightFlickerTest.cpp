/*
 * Runs a flickering lamp in a real engine and checks that the light's intensity is its starting
 * value times the flicker's factor, then destroys the light and checks that the flicker survives
 * it.
 */
#include "engine/render/LightFlicker.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

namespace nw {
namespace {

TEST(LightFlickerTest, DimsItsLampAndKeepsRunningOnceTheLightIsDestroyed) {
    Engine engine;
    GameObject& lamp = engine.CreateGameObject("Lamp");
    Light& light = lamp.AddComponent<Light>();
    light.intensity = 4;
    LightFlicker& flicker = lamp.AddComponent<LightFlicker>();
    flicker.dropoutChance = 0;
    engine.RunFrames(5);
    EXPECT_LT(light.intensity, 4.001f);
    EXPECT_GE(light.intensity, 4 * flicker.minimumFactor - 1e-3f);
    // Still 4 times the factor after five frames: dimming starts from the original intensity and
    // does not compound.
    EXPECT_FLOAT_EQ(light.intensity, 4 * flicker.factor());

    engine.Destroy(&light);
    engine.RunFrames(5);
    EXPECT_EQ(lamp.GetComponent<Light>(), nullptr);
    EXPECT_GE(flicker.factor(), flicker.minimumFactor - 1e-6f) << "the flicker goes on without a light";
}

}  // namespace
}  // namespace nw
