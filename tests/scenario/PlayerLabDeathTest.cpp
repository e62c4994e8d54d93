// Hurt with the tester's key until death: each blow takes a fifth of the bar and speeds the heart;
// the fifth kills, the controls go, the view topples to the floor, and the dead ending is asked for.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerController.h"
#include "game/player/states/PlayerBaseState.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

TEST(PlayerLabDeath, FiveBlowsKillTheControlsGoAndTheViewFallsToTheFloor) {
    PlayerLab lab;
    ASSERT_TRUE(lab.loaded);
    auto* player = lab.player->GetComponent<game::PlayerController>();
    const auto* bar = lab.Part("Interface/Main/Status/HealthBar/Fill")->GetComponent<ui::Image>();
    const auto* heart = lab.Part("Interface/Main/Status/HealthIndicator")->GetComponent<Animator>();
    const auto* actions = lab.Part("Interface/Main/Actions")->GetComponent<ui::CanvasGroup>();
    ASSERT_TRUE(player && bar && heart && actions);
    const float eyeHeight = lab.eye().y;

    for (int blow = 1; blow <= 4; ++blow) {
        lab.Press("f7");
        EXPECT_FLOAT_EQ(bar->fillAmount, 1 - 0.2f * static_cast<float>(blow)) << blow;
        EXPECT_FLOAT_EQ(heart->GetFloat("Health Rate"), 1 + 0.4f * static_cast<float>(blow)) << blow;
    }
    EXPECT_EQ(player->currentState, player->controlState.get()) << "hurt but still in control";
    EXPECT_EQ(actions->alpha, 1);

    lab.Press("f7");
    ASSERT_EQ(player->currentState, player->deadState.get());
    EXPECT_EQ(bar->fillAmount, 0);
    EXPECT_EQ(actions->alpha, 0) << "the action buttons are gone";
    EXPECT_FALSE(lab.Shown("Joystick"));
    const Vector3 standing = lab.position();
    lab.Hold("w", 30);
    EXPECT_EQ(lab.position(), standing) << "the dead do not walk";

    GameObject* fall = player->cameraFall().Get();
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->transform().parent(), &lab.Find("mainScene")->transform())
        << "spawned under the scene root";
    EXPECT_FALSE(lab.Part("cameraShaker/cameraHolder")->activeSelf()) << "the view goes on from the copy";
    EXPECT_NE(fall->GetComponentInChildren<Camera>(), nullptr);
    lab.Wait(2);  // two and a half seconds after the blow, with the half second of walking
    EXPECT_LT(fall->transform().position().y, 0.5f) << "down from " << eyeHeight << " m to the floor";
    EXPECT_GT(fall->transform().position().y, 0) << "not through it";
    EXPECT_EQ(lab.Logged("Ending_Dead"), 0);
    lab.Wait(0.6);
    EXPECT_EQ(lab.Logged("Ending_Dead"), 1) << "the dead ending is asked for three seconds after death";
}

}  // namespace
}  // namespace nw::test
