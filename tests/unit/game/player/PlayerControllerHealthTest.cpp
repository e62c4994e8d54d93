// Health and its display, damage, the struggle relay, death and the way back from it.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/states/PlayerBaseState.h"
#include "tests/support/PlayerRig.h"

namespace nw::game {
namespace {

using test::PlayerRig;
using test::TestInteractable;

struct PlayerHealth : ::testing::Test {
    Engine engine;
    PlayerRig rig{engine};
    PlayerController& player = *rig.player;

    PlayerHealth() { rig.Frame(); }
    // The animator's rate runs opposite to the bar, from 1 when full to 3 when empty: 3 - 2 * bar.
    // A bar of 0.7 gives 1.6, and 0.02 gives 2.96.
    float healthRate() const { return rig.healthAnimator->GetFloat("Health Rate"); }
};

TEST(PlayerHealthAbility, ThreePipsGiveAHundredAndThirtyAndAQuarterOfItIsTruncated) {
    Engine engine;
    PlayerRig rig(engine, {.healthPips = 3});
    PlayerController& player = *rig.player;
    // Three pips add ten each to the base of 100.
    EXPECT_EQ(player.maximumHealth(), 130);
    EXPECT_EQ(player.health, 130);
    player.SetHealth(0.25f);
    EXPECT_EQ(player.health, 32) << "32.5 truncated";
    EXPECT_EQ(player.HealthPercentageToHealth(0.25f), 32);
    // Five pips would give 150. Raising the stored value in the middle of a run separates the two
    // getters: one reads it afresh, the other keeps the ceiling the run began with.
    rig.prefs->SetInt(IntPrefsEnum::PlayerData_Ability_Health_Pip, 5);
    EXPECT_EQ(player.maximumHealthAbility(), 150) << "read each time it is asked";
    EXPECT_EQ(player.maximumHealth(), 130) << "the ceiling is not read again during the run";
}

struct HitCase {
    float before, damage;
    float after, bar, rate;
    bool dying, dead;
};

TEST_F(PlayerHealth, AHitTakesHealthAwaySplashesShakesAndRefreshesTheDisplay) {
    // The third row shows that health itself is not held at zero: 6 - 10 stays -4, while the bar
    // stops at 0 and the rate at 3. Reaching exactly zero, as in the second row, already means
    // death, and a dead player also counts as dying.
    const HitCase cases[] = {
        {7, 5, 2, 0.02f, 2.96f, true, false},
        {10, 10, 0, 0, 3, true, true},
        {6, 10, -4, 0, 3, true, true},
        {100, 30, 70, 0.7f, 1.6f, false, false},
    };
    int hits = 0;
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.before);
        // The row before may have killed the player, so each row first restores the camera and
        // control and only then sets its health.
        player.ResetCameraFromFalling();
        player.EnablePlayer();
        player.SetHealthFix(c.before);
        player.TakeDamage(c.damage);
        ++hits;
        EXPECT_FLOAT_EQ(player.health, c.after);
        EXPECT_NEAR(rig.healthBar->fillAmount, c.bar, 1e-6f);
        EXPECT_NEAR(healthRate(), c.rate, 1e-5f);
        EXPECT_EQ(player.IsDying(), c.dying);
        EXPECT_EQ(player.IsDead(), c.dead);
        EXPECT_EQ(player.currentState == player.deadState.get(), c.dead);
    }
    EXPECT_EQ(hits, 4);

    // A hit shakes the camera rig for a quarter of a second, then it is back at rest.
    player.ResetCameraFromFalling();
    player.EnablePlayer();
    player.SetHealthFix(100);
    rig.shake->cameraShaker = rig.cameraShaker;
    const Vector3 rest = rig.cameraShaker->localPosition();
    player.TakeDamage(1);
    rig.Frame();
    EXPECT_NE(rig.cameraShaker->localPosition(), rest);
    rig.Wait(0.3);
    // Compared exactly, so the shake must put the original position back and not merely settle
    // close to it.
    EXPECT_EQ(rig.cameraShaker->localPosition(), rest);
}

TEST_F(PlayerHealth, HealthAboveTheCeilingShowsAFullBarAndRateOne) {
    // SetHealthFix accepts a value above the ceiling, so the percentage is 150 / 100 = 1.5. Only
    // the display is limited, and Fullhealth brings the value back down to 100.
    player.SetHealthFix(150);
    EXPECT_EQ(rig.healthBar->fillAmount, 1);
    EXPECT_EQ(healthRate(), 1);
    EXPECT_FLOAT_EQ(player.HealthPercentage(), 1.5f);
    player.Fullhealth();
    EXPECT_EQ(player.health, 100);
}

TEST_F(PlayerHealth, InjuredDyingLeavesThePlayerHurtButAlive) {
    // The argument is the health that is left, not damage: 5 of 100 gives a bar of 0.05.
    player.InjuredPlayer(5);
    EXPECT_EQ(player.currentState, player.injuredState.get());
    EXPECT_TRUE(player.IsDying());
    EXPECT_FALSE(player.IsDead());
    EXPECT_NEAR(rig.healthBar->fillAmount, 0.05f, 1e-6f);
}

TEST_F(PlayerHealth, DamageAppliesInEveryStateAndKillsFromAnyOfThem) {
    player.DisablePlayer();
    player.TakeDamage(40);
    EXPECT_EQ(player.health, 60);
    // A blow that does not kill leaves the state alone, so a disabled player stays disabled; the
    // next 60 brings health to exactly 0 and changes it.
    EXPECT_EQ(player.currentState, player.disableState.get());
    player.TakeDamage(60);
    EXPECT_EQ(player.currentState, player.deadState.get());
}

TEST_F(PlayerHealth, TheStruggleRelaysPressesToTheHandlerAndShowsThePromptWhileItIsBound) {
    int presses = 0;
    const InputHandler nurse(&presses, "OnStruggle", [&](const InputCallbackContext&) {
        // Passes the running count on, so the third press hands SetAnimatorStruggle a 3, for which
        // the speed must be 1.3.
        ++presses;
        player.SetAnimatorStruggle(static_cast<float>(presses));
    });
    player.DisablePlayer();  // the choke disables the player first
    player.StartStruggle(nurse);
    player.StartStruggle(nurse);
    EXPECT_TRUE(rig.struggleIcon->activeSelf());
    for (int i = 0; i < 3; ++i) rig.Press("space");
    EXPECT_EQ(presses, 3) << "bound once";
    EXPECT_NEAR(rig.bodyAnimator->GetFloat("Struggle Speed"), 1.3f, 1e-6f);
    EXPECT_TRUE(rig.bodyAnimator->GetBool("Struggle")) << "the trigger waits for the body animator";

    player.StopStruggle(nurse);
    EXPECT_FALSE(rig.struggleIcon->activeSelf());
    rig.Press("space");
    EXPECT_EQ(presses, 3);
}

TEST_F(PlayerHealth, TheCameraHolderIsResetAtOnceOrSmoothly) {
    rig.cameraHolder->SetLocalPosition({0.3f, -0.2f, 0.1f});
    rig.cameraHolder->SetLocalRotation(math::Euler(20, 40, 0));
    player.SmoothResetCameraHolder();
    // Sampled at about 0.25 s and again past half a second: still on its way the first time,
    // exactly at rest the second.
    rig.Wait(0.25);
    EXPECT_GT(glm::length(rig.cameraHolder->localPosition()), 0.01f) << "half-way";
    rig.Wait(0.3);
    EXPECT_EQ(rig.cameraHolder->localPosition(), Vector3(0));
    EXPECT_LT(math::Angle(rig.cameraHolder->localRotation(), math::Identity()), 0.01f);

    rig.cameraHolder->SetLocalPosition({1, 1, 1});
    rig.movement->verticalAxis = 30;
    player.ResetCameraHolder();
    EXPECT_EQ(rig.cameraHolder->localPosition(), Vector3(0));
    EXPECT_EQ(rig.movement->verticalAxis, 0) << "the look's tilt is reset to the front too";
}

TEST_F(PlayerHealth, DeathDropsACopyOfTheCameraStopsTheMusicAndAsksForTheDeadEndingThreeSecondsLater) {
    rig.inventory->SetInventory(ItemType::Medkit, ItemCategoryType::None);
    // Read before the blow, because the falling copy must start where the living player's view
    // was.
    const Vector3 eye = rig.cameraHolder->position();
    player.TakeDamage(9999);
    ASSERT_EQ(player.currentState, player.deadState.get());
    EXPECT_TRUE(rig.Logged("stop every BGM sound")) << "at once";
    EXPECT_FALSE(rig.bodyAnimator->enabled());
    EXPECT_FALSE(rig.cameraHolder->gameObject().activeSelf());
    EXPECT_FALSE(player.EnableTargetable());

    GameObject* fall = player.cameraFall().Get();
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->transform().parent(), rig.gameplay->mainScene.Get());
    EXPECT_EQ(fall->transform().position(), eye);
    EXPECT_NE(fall->GetComponent<BoxCollider>(), nullptr);
    const Rigidbody* body = fall->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    Camera* view = fall->GetComponentInChildren<Camera>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->fieldOfView, rig.camera->fieldOfView);
    EXPECT_EQ(Camera::main(), view) << "the view continues from the copy";

    rig.Frame();
    EXPECT_LT(body->velocity().z, -1) << "pushed along the world's negative forward axis";
    EXPECT_LT(body->velocity().y, 0) << "and falling";

    // The key that uses a medkit. One was put in the inventory at the start, so an unchanged stack
    // means the press was ignored.
    rig.Press("3");
    EXPECT_EQ(rig.inventory->medkitInventory.stack, 1) << "the dead use nothing";

    // Stops just short of the three seconds since death, so the request must be absent here and
    // present 0.2 s later.
    rig.Wait(2.8);
    EXPECT_EQ(rig.transition->lastRequest(), nullptr);
    rig.Wait(0.2);
    ASSERT_NE(rig.transition->lastRequest(), nullptr);
    EXPECT_EQ(rig.transition->lastRequest()->type, TransitionType::Black);
    EXPECT_EQ(rig.transition->lastRequest()->scene, SceneManagerEnum::Ending_Dead);
}

TEST_F(PlayerHealth, ABlowOnTheDeadDropsNoSecondCamera) {
    player.TakeDamage(200);
    const Ref<GameObject> fall = player.cameraFall();
    player.TakeDamage(10);
    EXPECT_EQ(player.cameraFall(), fall);
    EXPECT_EQ(rig.LoggedCount("stop every BGM sound"), 1u);
    // A second falling copy would add another camera to this count.
    EXPECT_EQ(rig.engine.FindObjectsOfType<Camera>().size(), 1u);
}

TEST_F(PlayerHealth, TheCheckpointReloadBringsTheCameraBackAndNoEndingFollows) {
    player.TakeDamage(200);
    const Ref<GameObject> fall = player.cameraFall();
    // One second into the three-second delay, so the ending is still pending when the player is
    // brought back.
    rig.Wait(1);
    player.ResetCameraFromFalling();
    player.SetHealth(0.25f);
    player.EnablePlayer();
    rig.Frame();
    EXPECT_FALSE(fall);
    EXPECT_TRUE(rig.cameraHolder->gameObject().activeSelf());
    EXPECT_EQ(Camera::main(), rig.camera);
    EXPECT_EQ(player.health, 25);
    // Runs past the moment the ending had been due, which shows that the revival cancelled it and
    // did not just postpone it.
    rig.Wait(3);
    EXPECT_EQ(rig.transition->lastRequest(), nullptr);
}

TEST_F(PlayerHealth, WithoutATransitionManagerTheDueEndingIsLogged) {
    Destroy(&rig.transition->gameObject());
    // Lets the destruction of the manager take effect before the player dies.
    rig.Frame();
    player.DeadPlayer();
    rig.Wait(3.1);
    EXPECT_TRUE(rig.Logged("the dead ending Ending_Dead is due"));
}

}  // namespace
}  // namespace nw::game
