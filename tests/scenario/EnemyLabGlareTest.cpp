// The glare lab: the player takes the flashlight off the table and holds its beam on the patient coming
// for them, which stuns it; the cadaver stands frozen while the player faces it, comes when the
// player turns away, and hurts by touch.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/enemies/cadaver/KadaverController.h"
#include "game/enemies/patient/PasienController.h"
#include "game/player/FlashlightController.h"
#include "game/player/PlayerController.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

constexpr Vector3 kChest{0, 1.3f, 0};

class GlareLab : public ::testing::Test {
protected:
    GlareLab() : lab(PlayerLab::Options::Scene("enemies-lab-glare")) {
        player = lab.player ? lab.player->GetComponent<game::PlayerController>() : nullptr;
        flashlight = lab.player ? lab.player->GetComponent<game::FlashlightController>() : nullptr;
    }

    // Off the table and switched on, as the player does it.
    void TakeFlashlight() {
        Ref<GameObject> item = lab.Find("Flashlight");
        ASSERT_TRUE(item);
        lab.AimAt(item->transform().position() + Vector3(0, 0.03f, 0));
        lab.Press("f");
        ASSERT_FALSE(item) << "taken";
        lab.Press("q");
        ASSERT_TRUE(flashlight->isFlashlightOn);
    }
    float DistanceTo(const Component& enemy) const {
        const Vector3 d = enemy.transform().position() - lab.position();
        return glm::length(Vector2(d.x, d.z));
    }

    PlayerLab lab;
    game::PlayerController* player = nullptr;
    game::FlashlightController* flashlight = nullptr;
};

TEST_F(GlareLab, TheBeamHeldOnThePatientComingForThePlayerStunsIt) {
    ASSERT_TRUE(lab.loaded);
    auto* patient = lab.engine.FindObjectOfType<game::PasienController>();
    ASSERT_TRUE(patient && player && flashlight);
    EXPECT_NEAR(glm::distance(patient->transform().position(), Vector3(0, 0, 14)), 0, 0.2f)
        << "at the spawn point";
    TakeFlashlight();
    lab.WalkTo(0, 4);

    // It wanders, then comes for the player: keep the beam on it.
    bool stunned = false;
    float healthAtStun = 0;
    for (double until = lab.engine.clock.time + 60; !stunned && lab.engine.clock.time < until;) {
        lab.AimAt(patient->transform().position() + kChest);
        stunned = patient->currentState() == &patient->glareState;
        healthAtStun = patient->health;
    }
    ASSERT_TRUE(stunned) << "state "
                         << (patient->currentState() == &patient->targetDetectedState ? "chase" : "other");
    EXPECT_LT(DistanceTo(*patient), game::FlashlightController::glareEnemyDistance)
        << "within the beam's reach";
    EXPECT_EQ(patient->lastEnemyBaseState, &patient->targetDetectedState) << "stunned in the chase";
    EXPECT_EQ(player->health, 100) << "stunned before it could swing";
    const Vector3 stoppedAt = patient->transform().position();
    lab.Press("q");  // the beam off: the stun runs out
    lab.Wait(1.5);
    EXPECT_EQ(patient->currentState(), &patient->glareState);
    EXPECT_LT(glm::distance(patient->transform().position(), stoppedAt), 0.3f) << "stunned where it stood";
    EXPECT_LT(patient->health, healthAtStun) << "still wearing away";

    // Unlit it comes on and swings its stand.
    for (double until = lab.engine.clock.time + 10; player->health == 100 && lab.engine.clock.time < until;)
        lab.Wait(0.1);
    EXPECT_EQ(player->health, 95) << "one blow of the stand";
}

TEST_F(GlareLab, TheCadaverStandsStillWatchedComesWhenThePlayerLooksAwayAndHurtsByTouch) {
    ASSERT_TRUE(lab.loaded);
    auto* patient = lab.engine.FindObjectOfType<game::PasienController>();
    auto* cadaver = lab.engine.FindObjectOfType<game::KadaverController>(true);
    ASSERT_TRUE(patient && cadaver && player);
    // The lab's other enemy steps aside; the cadaver is let in.
    Destroy(&patient->gameObject());
    cadaver->gameObject().SetActive(true);
    lab.Wait(0.1);
    ASSERT_EQ(cadaver->currentState(), &cadaver->patrolState);

    // Up the ward until it notices the player (6 m), looking its way: it stands frozen.
    lab.AimAt(cadaver->transform().position() + kChest);
    for (int step = 0; step < 40 && cadaver->currentState() != &cadaver->targetDetectedState; ++step) {
        lab.AimAt(cadaver->transform().position() + kChest);
        lab.Hold("w", 10);
    }
    ASSERT_EQ(cadaver->currentState(), &cadaver->targetDetectedState);
    lab.AimAt(cadaver->transform().position() + kChest);
    const Vector3 watchedAt = cadaver->transform().position();
    lab.Wait(2);
    EXPECT_LT(glm::distance(cadaver->transform().position(), watchedAt), 0.05f) << "frozen while watched";
    EXPECT_EQ(cadaver->animator->speed(), 0);
    EXPECT_EQ(player->health, 100);

    // The player turns their back on it: it comes, and its touch hurts.
    lab.Turn(180);
    const float distance = DistanceTo(*cadaver);
    for (double until = lab.engine.clock.time + 10; player->health == 100 && lab.engine.clock.time < until;)
        lab.Wait(0.1);
    EXPECT_LT(DistanceTo(*cadaver), distance);
    EXPECT_EQ(player->health, 95) << "a touch";
    EXPECT_EQ(cadaver->currentState(), &cadaver->targetDetectedState) << "it never attacks";
}

}  // namespace
}  // namespace nw::test
