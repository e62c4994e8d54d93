// The nurse on the rig's floor: the choke and its struggle, the kill, the teleports (in front of the
// player at most once every 10 s) and the scripted-chase variant.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/enemies/base/EnemyAudioController.h"
#include "game/enemies/nurse/SusterSiskaAngryController.h"
#include "game/enemies/nurse/SusterSiskaController.h"
#include "game/player/states/PlayerBaseState.h"
#include "tests/unit/game/enemies/NurseDoctorRig.h"

namespace nw::test {
namespace {

using game::SusterSiskaAngryController;
using game::SusterSiskaController;

template <class T = SusterSiskaController>
T& AddNurse(NurseDoctorRig& r, Vector3 at, float facingDegrees = 180) {
    Engine::CreationScope batch(r.engine);
    GameObject& object = r.Body("Nurse", at, facingDegrees);
    auto& audio = object.AddComponent<game::SusterSiskaAudioController>();
    Transform& hand = r.engine.CreateGameObject("Hand.L", &object.transform()).transform();
    hand.SetLocalPosition({-0.3f, 1.4f, 0.4f});
    T& nurse = object.AddComponent<T>();
    r.Configure(nurse);
    nurse.leftHandForCameraPlacement = &hand;
    nurse.susterSiskaAudioController = &audio;
    nurse.stuckFillChecker.fillRequired = 3;
    return nurse;
}

// The nurse has caught the player: the choke begins now.
void StartChoke(NurseDoctorRig& r, SusterSiskaController& nurse) {
    nurse.target = r.rig.player;
    nurse.SwitchState(nurse.susterSiskaChokeTargetState);
}

float StruggleSpeed(const NurseDoctorRig& r) { return r.rig.bodyAnimator->GetFloat("Struggle Speed"); }

TEST(Nurse, APlayerAtFullHealthWhoNeverStrugglesIsKilledAfterEighteenTicks) {
    NurseDoctorRig r;
    auto& nurse = AddNurse(r, {0, 0, 0.8f});
    r.Frame();
    ASSERT_EQ(r.rig.player->health, 100);
    StartChoke(r, nurse);
    EXPECT_TRUE(r.rig.struggleIcon->activeSelf());
    EXPECT_TRUE(r.rig.player->IsPlayerDisable());
    EXPECT_FALSE(r.rig.player->enableTargetable);
    EXPECT_EQ(r.rig.cameraHolder->parent(), nurse.leftHandForCameraPlacement.Get()) << "held in her hand";
    EXPECT_TRUE(nurse.animator->GetBool("Choke"));

    const double caught = Time::time();
    int ticks = 0;
    float last = r.rig.player->health;
    while (nurse.currentState() == &nurse.susterSiskaChokeTargetState && Time::time() < caught + 30) {
        r.Frame();
        if (r.rig.player->health < last) {
            ++ticks;
            EXPECT_FLOAT_EQ(last - r.rig.player->health, 5);
            last = r.rig.player->health;
        }
    }
    EXPECT_EQ(ticks, 18);
    EXPECT_FLOAT_EQ(r.rig.player->health, 10);
    EXPECT_NEAR(Time::time() - caught, 18, 18 / 60.0) << "a tick a second, to within a frame each";
    EXPECT_EQ(nurse.currentState(), &nurse.susterSiskaKillingTargetState);
    EXPECT_FALSE(r.rig.struggleIcon->activeSelf()) << "the struggle ends with the kill";

    r.Wait(1.05);
    EXPECT_FALSE(r.rig.player->IsDead()) << "1.11 s from the kill animation to death";
    r.Wait(0.1);
    EXPECT_TRUE(r.rig.player->IsDead());
    EXPECT_EQ(r.rig.player->currentState, r.rig.player->deadState.get());
    EXPECT_EQ(r.rig.cameraHolder->parent(), r.rig.cameraShaker) << "the view falls from the player's own rig";
    EXPECT_FALSE(nurse.animator->GetBool("Choke"));
    EXPECT_EQ(nurse.currentState(), &nurse.waitingToPatrolState);
}

TEST(Nurse, TheTenthStrugglePressFreesThePlayerAndTheFirstNineSpeedItUp) {
    NurseDoctorRig r;
    auto& nurse = AddNurse(r, {0, 0, 0.8f});
    r.Frame();
    StartChoke(r, nurse);
    for (int press = 1; press <= 9; ++press) {
        r.Press("space");
        EXPECT_EQ(nurse.strugglePoin, press);
        EXPECT_NEAR(StruggleSpeed(r), 1 + press / 10.0f, 1e-5f) << "press " << press;
        EXPECT_EQ(nurse.currentState(), &nurse.susterSiskaChokeTargetState);
    }
    r.Press("space");
    EXPECT_NEAR(StruggleSpeed(r), 1.9f, 1e-5f) << "the tenth press does not play the struggle again";
    EXPECT_EQ(nurse.currentState(), &nurse.susterSiskaReleaseTargetState);
    EXPECT_FALSE(r.rig.struggleIcon->activeSelf());
    EXPECT_FALSE(r.rig.player->playerInputAction().Player().Struggle().performed.Contains(
        nurse.StrugglePlayerCallback()));
    EXPECT_EQ(r.rig.cameraHolder->parent(), r.rig.cameraShaker);
    EXPECT_FALSE(nurse.animator->GetBool("Choke"));
    const float health = r.rig.player->health;

    r.Wait(3);
    EXPECT_EQ(r.rig.player->currentState, r.rig.player->controlState.get())
        << "back in control after the cover";
    EXPECT_EQ(r.rig.cameraHolder->localPosition(), Vector3(0));
    EXPECT_EQ(r.rig.player->health, health) << "no tick after the release";
    EXPECT_NE(nurse.currentState(), &nurse.susterSiskaReleaseTargetState);
}

TEST(Nurse, AReleaseInTheFrameOfADueTickNeitherHurtsNorKills) {
    NurseDoctorRig r;
    auto& nurse = AddNurse(r, {0, 0, 0.8f});
    r.Frame();
    r.rig.player->SetHealthFix(12);
    StartChoke(r, nurse);
    nurse.lastAttackingChokeTime = Time::time() - 5;  // a tick is due, and it would leave 7: dying
    nurse.strugglePoin = SusterSiskaController::maximumPoinToStruggle;
    r.Frame();
    EXPECT_EQ(nurse.currentState(), &nurse.susterSiskaReleaseTargetState);
    EXPECT_EQ(r.rig.player->health, 12);
    r.Wait(1.5);
    EXPECT_FALSE(r.rig.player->IsDead());
}

}  // namespace
}  // namespace nw::test
