// Running down the lab's corridor until the player is out of breath: the view widens while running,
// the stamina bar empties in five seconds, then the player can only walk, gasping, until the breath
// comes back.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

TEST(PlayerLabStamina, RunningEmptiesTheBarInFiveSecondsThenThePlayerWalksUntilTheBreathReturns) {
    PlayerLab lab;
    ASSERT_TRUE(lab.loaded);
    const auto* bar = lab.Part("Interface/Main/Status/StaminaBar/Fill")->GetComponent<ui::Image>();
    const auto* camera = lab.Part("cameraShaker/cameraHolder/Main Camera")->GetComponent<Camera>();
    // Out of the ward into the corridor, facing north down its length.
    lab.Turn(180);
    lab.Hold("w", 56);
    lab.Turn(-90);
    lab.Hold("w", 90);
    lab.Turn(90);
    ASSERT_NEAR(lab.position().x, 0, 0.05f);
    ASSERT_NEAR(lab.position().z, 5, 0.05f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);

    lab.Hold("shift", 150);  // Shift runs straight ahead with no other key
    EXPECT_NEAR(lab.position().z, 5 + 2.5f * 5, 0.15f) << "5 m a second";
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f) << "20 a second off 100";
    EXPECT_GT(camera->fieldOfView, 70) << "the view widens towards 75 degrees";

    const int gasps = lab.Logged("Audio: play Voice_HeavyBreathing");
    lab.Hold("shift", 180);
    EXPECT_EQ(bar->fillAmount, 0) << "out of breath";
    EXPECT_EQ(lab.Logged("Audio: play Voice_HeavyBreathing"), gasps + 1) << "the player gasps once";
    const float exhaustedAt = lab.position().z;
    lab.Hold("shift", 60);
    EXPECT_NEAR(lab.position().z - exhaustedAt, 3, 0.1f) << "still holding Shift, but walking pace";
    EXPECT_LT(camera->fieldOfView, 62);
    EXPECT_EQ(bar->fillAmount, 0) << "no breath back in the first two seconds";

    lab.Wait(2);
    EXPECT_GT(bar->fillAmount, 0.1f) << "the breath comes back at 15 a second";
    EXPECT_LT(bar->fillAmount, 0.5f);
}

}  // namespace
}  // namespace nw::test
