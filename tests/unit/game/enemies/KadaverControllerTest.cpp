// The cadaver: frozen while the player looks its way from close enough, hurting by touch at most once
// per attackingCooldown, twitching while stunned, and dissolving when it dies.
#include "game/enemies/cadaver/KadaverController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterBody.h"
#include "game/enemies/base/EnemyDisableColliderController.h"
#include "game/player/PlayerController.h"
#include "tests/unit/game/enemies/GlareTestKit.h"

namespace nw::game::test {
namespace {

// Tests the cadaver against the rig's player with its wear over time set to zero, so the health
// checks see only stuns and blows. MakeChasingCadaver places it by distance and angle around the
// player and forces the chase, and Frozen reads the freeze from the agent, the animator and the
// collisions together. The stare cases try the limits of the look, and the remaining tests turn
// the player, time the touches and follow a stun and a death. Time is counted in simulated frames,
// so durations are compared with a tolerance of a frame or two.
class SteadyKadaver : public KadaverController {
public:
    float damageOvertimeValue() const override { return 0; }
};

class KadaverTest : public GlareFixture {
protected:
    // A cadaver `metres` from the player, `degrees` round from where the player faces, facing the
    // player, already coming for it.
    SteadyKadaver& MakeChasingCadaver(float metres, float degrees) {
        // The angle runs from +Z towards +X: 10 m at 120 degrees gives about (8.7, 0, -5), behind
        // the player's right shoulder.
        const float a = glm::radians(degrees);
        auto& cadaver =
            MakeEnemy<SteadyKadaver>({std::sin(a) * metres, 0, std::cos(a) * metres}, [](SteadyKadaver& k) {
                // Replaces the kit's 8 m. The farthest stare case is at 15 m, so a cadaver that is
                // not frozen there is still chasing and has not simply lost the player.
                k.targetDetectedRange = 20;
                k.attackingRange = 1.5f;
            });
        // The player stands at the origin, so the negated position points straight at it.
        cadaver.transform().SetForward(-cadaver.transform().position());
        cadaver.SwitchState(cadaver.targetDetectedState);
        // The chase needs a frame of its own to apply either the freeze or the chase speed before
        // a test reads them.
        Frames(1);
        return cadaver;
    }
    static bool Frozen(const KadaverController& k) {
        const bool still = k.navMeshAgent->speed() == 0 && k.animator->speed() == 0;
        // The static cast relies on the kit having given the enemy a CharacterBody.
        const bool passable =
            !static_cast<const CharacterBody*>(k.characterController.Get())->detectCollisions();
        // A freeze must stop the cadaver and let bodies pass through it at the same time. Checking
        // this here covers every caller, including those that only want the returned value.
        EXPECT_EQ(still, passable);
        return still;
    }
};

struct Stare {
    float metres;
    float degrees;
    bool frozen;
};

class KadaverStare : public KadaverTest, public ::testing::WithParamInterface<Stare> {};

TEST_P(KadaverStare, ALookFromWithinFifteenMetresAndFiftyDegreesFreezesIt) {
    SteadyKadaver& cadaver = MakeChasingCadaver(GetParam().metres, GetParam().degrees);
    ASSERT_EQ(cadaver.currentState(), &cadaver.targetDetectedState);
    EXPECT_EQ(Frozen(cadaver), GetParam().frozen);
    if (!GetParam().frozen) {
        EXPECT_EQ(cadaver.navMeshAgent->speed(), cadaver.chaseMovementSpeed);
    }
    // The animator's "Speed" is not the agent's speed: the kit sets chaseMovementSpeed to 2, yet a
    // chasing cadaver shows 2.5 here.
    EXPECT_FLOAT_EQ(cadaver.animator->GetFloat("Speed"), GetParam().frozen ? 0 : 2.5f);
}

// The cases sit on both sides of the limits: 14 m at 49 degrees freezes, while exactly 15 m or
// exactly 50 degrees does not. The negative angle checks that left and right behave alike.
INSTANTIATE_TEST_SUITE_P(Looks, KadaverStare,
                         ::testing::Values(Stare{14, 49, true}, Stare{14, -49, true}, Stare{3, 0, true},
                                           Stare{15, 0, false}, Stare{14, 50, false}, Stare{10, 120, false},
                                           Stare{4, 180, false}),
                         [](const ::testing::TestParamInfo<Stare>& stare) {
                             // A minus sign is not allowed in a test name, so it is spelled out;
                             // this also keeps 14m_minus49deg apart from 14m_49deg.
                             return std::to_string(static_cast<int>(stare.param.metres)) + "m_" +
                                    (stare.param.degrees < 0 ? "minus" : "") +
                                    std::to_string(static_cast<int>(std::abs(stare.param.degrees))) + "deg";
                         });

TEST_F(KadaverTest, LookingAwayLetsItComeAndAHiddenPlayerIsNotWatching) {
    SteadyKadaver& cadaver = MakeChasingCadaver(8, 0);
    ASSERT_TRUE(Frozen(cadaver));
    const Vector3 frozenAt = cadaver.transform().position();
    Seconds(1);
    EXPECT_LT(glm::distance(cadaver.transform().position(), frozenAt), 0.05f) << "it does not move watched";

    player().transform().SetEulerAngles({0, 180, 0});
    Seconds(1);
    EXPECT_FALSE(Frozen(cadaver));
    // At the kit's chase speed of 2 a full second would cover about 2 m; asking for 1 m leaves
    // room for the agent to get moving.
    EXPECT_LT(cadaver.transform().position().z, frozenAt.z - 1) << "coming on at chase speed";

    // The player faces the cadaver again, which froze it before. Only enableTargetable differs
    // now, so the animator's return to speed 1 shows that a hidden player's look does not count.
    player().transform().SetEulerAngles({0, 0, 0});
    player().enableTargetable = false;
    Frames(2);
    EXPECT_EQ(cadaver.currentState(), &cadaver.patrolState) << "no one to come for";
    EXPECT_EQ(cadaver.animator->speed(), 1);
}

TEST_F(KadaverTest, ItsTouchHurtsAtMostOnceEveryTwoSeconds) {
    Seconds(2);  // past the first attackingCooldown of the run
    SteadyKadaver& cadaver = MakeChasingCadaver(0.9f, 180);
    EXPECT_EQ(player().health, 95) << "a touch at once";
    EXPECT_NE(cadaver.GetComponent<EnemyDisableColliderController>(), nullptr)
        << "it passes through the player";
    // The player keeps its back to it, so it is never watched.
    std::vector<double> touches{Now()};
    float health = player().health;
    // 4.5 s takes in the touches due at 2 and 4 s and ends before one at 6 s. Two further touches
    // of 5 bring health from 95 to 85.
    while (Now() < touches.front() + 4.5) {
        // Worked out anew every frame because the cadaver moves; height is dropped so that the
        // player stays upright.
        const Vector3 away = player().transform().position() - cadaver.transform().position();
        player().transform().SetForward({away.x, 0, away.z});
        Frames(1);
        if (player().health < health) touches.push_back(Now());
        health = player().health;
    }
    EXPECT_EQ(cadaver.currentState(), &cadaver.targetDetectedState) << "the cadaver never attacks";
    ASSERT_EQ(touches.size(), 3u) << "at once, after two seconds and after four";
    for (std::size_t i = 1; i < touches.size(); ++i) EXPECT_NEAR(touches[i] - touches[i - 1], 2, 1.1 / 60);
    EXPECT_EQ(player().health, 85);
}

TEST_F(KadaverTest, StunnedItTwitchesInShortBurstsAndItsTwitchEndsWithTheStun) {
    auto& cadaver = MakeEnemy<SteadyKadaver>({0, 0, 9}, [](SteadyKadaver& k) { k.health = 40; });
    Light(cadaver, 1.05);
    ASSERT_EQ(cadaver.currentState(), &cadaver.glareState);
    EXPECT_EQ(cadaver.health, 35) << "the stun costs it 5";
    Frames(1);
    EXPECT_EQ(cadaver.animator->speed(), 1) << "the first twitch at once";
    Seconds(1);
    EXPECT_EQ(cadaver.animator->speed(), 0) << "over within a second";
    EXPECT_GE(cadaver.glareCutCooldown, KadaverController::minimumGlareCutCooldown);
    EXPECT_LE(cadaver.glareCutCooldown, KadaverController::maximumGlareCutCooldown);
    while (cadaver.currentState() == &cadaver.glareState) Frames(1);
    EXPECT_EQ(cadaver.currentState(), &cadaver.patrolState);
    // Long enough for a leftover twitch, which is over within a second, to have set the animator's
    // speed back to 0.
    Seconds(1.2);
    EXPECT_EQ(cadaver.animator->speed(), 1) << "no twitch left to stop it once it walks again";
}

TEST_F(KadaverTest, DyingItGoesLimpLitUpAndDissolvesAway) {
    auto& cadaver = MakeEnemy<SteadyKadaver>({0, 0, 9});
    // The Ref turns false once the object is destroyed, which ends the loop below. The plain
    // cadaver reference must not be used after that point.
    Ref<GameObject> object = &cadaver.gameObject();
    cadaver.TakeDamage(cadaver.health);
    EXPECT_TRUE(GlareFlag(cadaver));
    EXPECT_EQ(cadaver.animator->speed(), 1);
    const double died = Now();
    Seconds(3);
    EXPECT_EQ(cadaver.currentState(), &cadaver.nullState);
    // Half dissolved at 3 s, with the object gone about a second later, at 4 s.
    EXPECT_NEAR(cadaver.dissolveMaterialOnInstances.front()->GetFloat(shader::kDissolve), 0.5f, 0.04f);
    while (object && Now() < died + 5) Frames(1);
    EXPECT_NEAR(Now() - died, 4, 2.1 / 60);
}

}  // namespace
}  // namespace nw::game::test
