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

// Builds either nurse class on the rig. The default turn of 180 degrees makes a nurse placed at
// positive z look back towards the player at the origin.
template <class T = SusterSiskaController>
T& AddNurse(NurseDoctorRig& r, Vector3 at, float facingDegrees = 180) {
    // Held until the function returns, so the hand, the audio controller and the rig's settings
    // are in place before the creation step runs for the batch.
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
    // The target comes first because the switch acts on the player at once: the icon, the disabled
    // controls and the camera's new parent are checked right after this call.
    nurse.target = r.rig.player;
    nurse.SwitchState(nurse.susterSiskaChokeTargetState);
}

// Leaves out height, so a nurse whose origin sits a little above or below the floor still counts
// as being at a point.
float Horizontal(const Vector3& a, const Vector3& b) {
    return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

float StruggleSpeed(const NurseDoctorRig& r) { return r.rig.bodyAnimator->GetFloat("Struggle Speed"); }

// Traces the choke from 100 health: seventeen ticks of 5 leave 15 and it goes on, the eighteenth
// leaves 10 and turns it into the kill. Death itself follows later, after the kill animation.
TEST(Nurse, APlayerAtFullHealthWhoNeverStrugglesIsKilledAfterEighteenTicks) {
    NurseDoctorRig r;
    auto& nurse = AddNurse(r, {0, 0, 0.8f});
    r.Frame();
    EXPECT_EQ(nurse.currentState(), &nurse.susterSiskaPrepareTargetLockedState)
        << "noticing the player on her first patrol frame, she screams rather than vanishing";
    ASSERT_EQ(r.rig.player->health, 100);
    StartChoke(r, nurse);
    EXPECT_TRUE(r.rig.struggleIcon->activeSelf());
    EXPECT_TRUE(r.rig.player->IsPlayerDisable());
    EXPECT_FALSE(r.rig.player->enableTargetable);
    EXPECT_EQ(r.rig.cameraHolder->parent(), nurse.leftHandForCameraPlacement.Get()) << "held in her hand";
    EXPECT_TRUE(nurse.animator->GetBool("Choke"));

    // The start of the choke, used both for the 30 s limit that keeps the loop from running
    // forever and for timing the ticks.
    const double caught = Time::time();
    int ticks = 0;
    float last = r.rig.player->health;
    while (nurse.currentState() == &nurse.susterSiskaChokeTargetState && Time::time() < caught + 30) {
        r.Frame();
        if (r.rig.player->health < last) {
            ++ticks;
            // Checked at each drop, so two ticks landing in one frame would show up as a loss of
            // 10.
            EXPECT_FLOAT_EQ(last - r.rig.player->health, 5);
            last = r.rig.player->health;
        }
    }
    EXPECT_EQ(ticks, 18);
    EXPECT_FLOAT_EQ(r.rig.player->health, 10);
    // A tick can wait up to a frame past its second, and those delays add up over 18 ticks, hence
    // an allowance of 18 frames.
    EXPECT_NEAR(Time::time() - caught, 18, 18 / 60.0) << "a tick a second, to within a frame each";
    EXPECT_EQ(nurse.currentState(), &nurse.susterSiskaKillingTargetState);
    EXPECT_FALSE(r.rig.struggleIcon->activeSelf()) << "the struggle ends with the kill";

    // The two waits bracket the 1.11 s: still alive at 1.05 s, dead by 1.15 s.
    r.Wait(1.05);
    EXPECT_FALSE(r.rig.player->IsDead()) << "1.11 s from the kill animation to death";
    r.Wait(0.1);
    EXPECT_TRUE(r.rig.player->IsDead());
    EXPECT_EQ(r.rig.player->currentState, r.rig.player->deadState.get());
    EXPECT_EQ(r.rig.cameraHolder->parent(), r.rig.cameraShaker) << "the view falls from the player's own rig";
    EXPECT_FALSE(nurse.animator->GetBool("Choke"));
    EXPECT_EQ(nurse.currentState(), &nurse.waitingToPatrolState);
}

// Presses one to nine raise the struggle speed from 1.1 to 1.9 and leave the choke running; the
// tenth ends it through the release state.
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
    // The nurse must take her callback off the struggle action on release, or later presses would
    // still reach her.
    EXPECT_FALSE(r.rig.player->playerInputAction().Player().Struggle().performed.Contains(
        nurse.StrugglePlayerCallback()));
    EXPECT_EQ(r.rig.cameraHolder->parent(), r.rig.cameraShaker);
    EXPECT_FALSE(nurse.animator->GetBool("Choke"));
    // Read after the release, so the comparison 3 s later catches a tick that is still running.
    const float health = r.rig.player->health;

    r.Wait(3);
    EXPECT_EQ(r.rig.player->currentState, r.rig.player->controlState.get())
        << "back in control after the cover";
    EXPECT_EQ(r.rig.cameraHolder->localPosition(), Vector3(0));
    EXPECT_EQ(r.rig.player->health, health) << "no tick after the release";
    EXPECT_NE(nurse.currentState(), &nurse.susterSiskaReleaseTargetState);
}

// Sets up both outcomes for the same frame, a due tick that would kill and a full struggle count,
// and expects the release to win with health untouched.
TEST(Nurse, AReleaseInTheFrameOfADueTickNeitherHurtsNorKills) {
    NurseDoctorRig r;
    auto& nurse = AddNurse(r, {0, 0, 0.8f});
    r.Frame();
    r.rig.player->SetHealthFix(12);
    StartChoke(r, nurse);
    nurse.lastAttackingChokeTime = Time::time() - 5;  // a tick is due, and it would leave 7: dying
    // Written directly instead of pressing the key, so the count is already full when the frame
    // with the due tick begins.
    nurse.strugglePoin = SusterSiskaController::maximumPoinToStruggle;
    r.Frame();
    EXPECT_EQ(nurse.currentState(), &nurse.susterSiskaReleaseTargetState);
    EXPECT_EQ(r.rig.player->health, 12);
    // Longer than the 1.11 s from kill animation to death, so a kill begun by mistake would have
    // finished by now.
    r.Wait(1.5);
    EXPECT_FALSE(r.rig.player->IsDead());
}

// Runs 25 s twice, with the player open to being targeted and with the player disabled, records
// each teleport, then checks the list. Appearances in front of the player are told from patrol
// point teleports by their sound.
TEST(Nurse, SheAppearsInFrontOfThePlayerAtMostEveryTenSecondsAndElsewhereAtOtherPatrolPoints) {
    const std::vector<Vector3> patrol{{5, 0, 5}, {-5, 0, 5}, {5, 0, -5}, {-5, 0, -5}};
    for (const bool targetable : {true, false}) {
        SCOPED_TRACE(targetable ? "the player within 9 m" : "the player disabled");
        NurseDoctorRig r;
        r.PatrolPoints({patrol[0], patrol[1], patrol[2], patrol[3]});
        r.Frame();
        if (!targetable) r.rig.player->DisablePlayer();
        auto& nurse = AddNurse(r, {0, 0, 5});
        nurse.detectionRange = 0;  // she never notices the player here, only teleports

        // One teleport: when it happened, where she ended up, and whether a jumpscare sound was
        // logged in that same frame.
        struct Warp {
            double time;
            Vector3 at;
            bool jumpscare;
        };
        std::vector<Warp> warps;
        Vector3 last = nurse.transform().position();
        std::size_t stings = 0;
        for (int frame = 0; frame < 60 * 25; ++frame) {
            r.Frame();
            const Vector3 now = nurse.transform().position();
            // The log count is a running total, so comparing it with the previous frame's tells
            // whether a new sound came with this move.
            const std::size_t stingsNow = r.rig.LoggedCount("Audio: jumpscare ");
            // More than 0.5 m in one frame would be 30 m/s on foot, so such a step can be taken
            // for a teleport.
            if (glm::distance(now, last) > 0.5f) warps.push_back({Time::time(), now, stingsNow > stings});
            last = now;
            stings = stingsNow;
        }

        ASSERT_GE(warps.size(), 8u) << "a teleport every second or two";
        // Far enough in the past for the first appearance to pass the 10 s check.
        double lastSting = -100;
        int frontWarps = 0;
        for (std::size_t i = 0; i < warps.size(); ++i) {
            const Warp& w = warps[i];
            if (w.jumpscare) {
                ++frontWarps;
                EXPECT_LT(glm::distance(w.at, Vector3(0, 0, 1)), 0.5f) << "a metre in front of the player";
                EXPECT_GE(w.time - lastSting, 10) << "the ability rests for 10 s";
                lastSting = w.time;
                continue;
            }
            bool atPatrolPoint = false;
            for (const Vector3& p : patrol) atPatrolPoint |= glm::distance(w.at, p) < 0.3f;
            EXPECT_TRUE(atPatrolPoint) << "warp " << i << " at " << w.at.x << ", " << w.at.z;
            // The first teleport has no earlier one to compare with; later ones are compared with
            // the one before, even if that was in front of the player.
            if (i > 0) {
                EXPECT_GT(glm::distance(w.at, warps[i - 1].at), 0.5f) << "never the point she left";
            }
        }
        if (targetable) {
            // With 10 s between them, appearances can fall at t, t + 10 and t + 20, so 25 s hold
            // three at most; two are certain if the first comes within 15 s.
            EXPECT_GE(frontWarps, 2);
            EXPECT_LE(frontWarps, 3) << "in 25 s";
        } else {
            EXPECT_EQ(frontWarps, 0);
        }
    }
}

TEST(Nurse, WithNoMeshInFrontOfThePlayerTheSuspectTeleportFallsBackQuietly) {
    NurseDoctorRig r;
    r.PatrolPoints({{10, 0, 10}, {-10, 0, 10}});
    // The player on a platform off the navigation mesh, 7.5 m from the nurse at the mesh's edge.
    r.rig.Wall({27, -0.5f, 0}, {6, 1, 6});
    r.rig.playerObject->transform().SetPosition({27, 0, 0});
    auto& nurse = AddNurse(r, {19.5f, 0, 0});
    nurse.detectionRange = 0;
    // Time enough for her first teleport, which the position check below relies on.
    r.Wait(1.2);
    EXPECT_FALSE(r.rig.Logged("Audio: jumpscare")) << "no sting without an appearance";
    const Vector3 at = nurse.transform().position();
    EXPECT_TRUE(Horizontal(at, {10, 0, 10}) < 0.3f || Horizontal(at, {-10, 0, 10}) < 0.3f)
        << "at a patrol point instead: " << at.x << ", " << at.z;
    // The failed attempt uses up the ability as an appearance would, so she does not try again on
    // the next teleport.
    EXPECT_FALSE(nurse.susterAbilityChecker.IsDurationEnd()) << "the ability rests all the same";
}

TEST(Nurse, AStunDuringTheLungeResumesTheLungeWithoutANewScream) {
    NurseDoctorRig r;
    auto& nurse = AddNurse(r, {0, 0, 11});
    r.Frame();
    nurse.StopAllSequences();  // her first teleport, begun on the first patrol frame, is cut short
    nurse.target = r.rig.player;
    nurse.SwitchState(nurse.susterSiskaPrepareToChokeState);
    // Both parameters are cleared after the lunge has begun, so whatever is set after the stun
    // must come from the state entered then: the lunge's trigger again, the scream's flag not.
    nurse.animator->ResetTrigger("Prepare Choke");
    nurse.animator->SetBool("Target Detected", false);
    // Light has to be reported anew before each frame. The loop ends on the stun, or after 70
    // frames, about 1.17 s, when the assertion fails.
    for (int frame = 0; frame < 70 && nurse.currentState() != &nurse.glareState; ++frame) {
        nurse.Glare();
        r.Frame();
    }
    ASSERT_EQ(nurse.currentState(), &nurse.glareState) << "light counts during the lunge";
    EXPECT_TRUE(nurse.animator->GetBool("Glare"));
    // Outlasts the stun, after which she returns to the state the light interrupted.
    r.Wait(2.1);
    EXPECT_EQ(nurse.currentState(), &nurse.susterSiskaPrepareToChokeState);
    EXPECT_TRUE(nurse.animator->GetBool("Prepare Choke")) << "the lunge begins again";
    EXPECT_FALSE(nurse.animator->GetBool("Target Detected")) << "no new scream";
}

// Both nurses are placed at (0, 0, 6) with one spawn point at (8, 0, 8). After the first frame the
// plain one has moved to the spawn point, while the scripted one is still in place and already
// screaming.
TEST(Nurse, TheScriptedChaseVariantStartsWhereItIsPlacedAndScreamsAtOnce) {
    struct Case {
        bool angry;
        Vector3 startsAt;
    };
    const Case cases[] = {{false, {8, 0, 8}}, {true, {0, 0, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angry ? "the scripted-chase nurse" : "the nurse");
        NurseDoctorRig r;
        auto& spawner =
            r.engine.CreateGameObject("EnemySpawnerManager").AddComponent<game::EnemySpawnerManager>();
        spawner.spawnDatas = {game::PointData{{8, 0, 8}, Quaternion(1, 0, 0, 0)}};
        SusterSiskaController& nurse =
            c.angry ? AddNurse<SusterSiskaAngryController>(r, {0, 0, 6}) : AddNurse(r, {0, 0, 6});
        // Rules out noticing the player, so the scream of the scripted variant cannot come from
        // detection.
        nurse.detectionRange = 0;
        r.Frame();
        EXPECT_LT(Horizontal(nurse.transform().position(), c.startsAt), 0.1f);
        EXPECT_EQ(nurse.currentState() == &nurse.susterSiskaPrepareTargetLockedState, c.angry);
        EXPECT_EQ(nurse.animator->GetBool("Target Detected"), c.angry);
    }
}

// The scream still holds her after 3.4 s; then she runs the player down and enters the killing
// state directly, skipping the choke with its ticks and struggle icon.
TEST(Nurse, TheScriptedChaseVariantKillsAtFullHealthWithoutAStruggle) {
    NurseDoctorRig r;
    auto& nurse = AddNurse<SusterSiskaAngryController>(r, {0, 0, 5});
    r.Frame();
    r.Wait(3.4);
    EXPECT_LT(Horizontal(nurse.transform().position(), {0, 0, 5}), 0.1f) << "she stands and screams";
    EXPECT_EQ(nurse.currentState(), &nurse.susterSiskaPrepareTargetLockedState);

    bool choked = false;
    double caught = 0;
    for (int frame = 0; frame < 60 * 10 && !r.rig.player->IsDead(); ++frame) {
        r.Frame();
        // The flag lets this run once, on the first frame of the killing state, so the health and
        // the time belong to the moment of the catch.
        if (!choked && nurse.currentState() == &nurse.susterSiskaKillingTargetState) {
            choked = true;
            caught = Time::time();
            EXPECT_EQ(r.rig.player->health, 100) << "caught at full health, no choke ticks";
            EXPECT_FALSE(r.rig.struggleIcon->activeSelf());
        }
    }
    ASSERT_TRUE(choked);
    EXPECT_TRUE(r.rig.player->IsDead());
    // The loop stops on the frame the player dies, so this measures catch to death, with a frame
    // and a half to spare for rounding to frames.
    EXPECT_NEAR(Time::time() - caught, SusterSiskaController::releaseTargetAfterKillingCooldown, 1.5 / 60);
}

// For the plain nurse 1.2 s of light is enough; the scripted one shrugs off 2 s and is stunned
// within 5.2 s.
TEST(Nurse, TheScriptedChaseVariantNeedsFiveSecondsOfLight) {
    struct Case {
        bool angry;
        double lit;
        bool stunned;
    };
    const Case cases[] = {{false, 1.2, true}, {true, 2, false}, {true, 5.2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.angry ? "the scripted-chase nurse" : "the nurse") + " lit for " +
                     std::to_string(c.lit) + " s");
        NurseDoctorRig r;
        SusterSiskaController& nurse =
            c.angry ? AddNurse<SusterSiskaAngryController>(r, {0, 0, 11}) : AddNurse(r, {0, 0, 11});
        // Slow enough that in 5.2 s she covers less than half of the 11 m, so the light is not cut
        // short by her reaching the player.
        nurse.chaseMovementSpeed = 1;
        r.Frame();
        nurse.StopAllSequences();  // her first teleport, begun on the first patrol frame, is cut short
        nurse.SwitchState(nurse.targetDetectedState);
        bool stunned = false;
        // Rounded to whole frames, 72, 120 and 312, so a tiny floating point error in the product
        // cannot add a frame.
        for (int frame = 0; frame < std::lround(c.lit * 60); ++frame) {
            nurse.Glare();
            r.Frame();
            // Remembers a stun once seen, since it may be over before the light is.
            stunned |= nurse.currentState() == &nurse.glareState;
        }
        EXPECT_EQ(stunned, c.stunned);
        EXPECT_EQ(nurse.health, 100) << "light never hurts her";
    }
}

}  // namespace
}  // namespace nw::test
