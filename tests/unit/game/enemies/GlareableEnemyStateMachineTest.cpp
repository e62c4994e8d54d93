// Light on a glare-sensitive enemy: how it adds up, the stun it causes and what the enemy resumes, the
// stun that starts again under steady light, which states take light, and the wear of the patient and
// the cadaver over time.
#include "game/enemies/base/GlareableEnemyStateMachine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/patient/PasienController.h"
#include "tests/unit/game/enemies/GlareTestKit.h"

namespace nw::game::test {
namespace {

// A glare-sensitive enemy that counts the stun's entries.
class CountingEnemy : public GlareableEnemyStateMachine {
public:
    // Runs the base entry first so the stun itself is unchanged. The count tells a stun that began
    // again from one that merely lasted, which currentState cannot show.
    void InitializeGlare() override {
        GlareableEnemyStateMachine::InitializeGlare();
        ++stuns;
    }
    int stuns = 0;
};

// The patient without its wear over time, so only light and blows change its health.
class SteadyPasien : public PasienController {
public:
    // With no wear, health can be checked exactly after a stun, for example 40, then 35, then 30.
    float damageOvertimeValue() const override { return 0; }
};

using GlareTest = GlareFixture;

struct Lighting {
    std::vector<double> seconds;  // lit, then a second's pause, then lit again...
    bool stunned;
};

class GlareAccumulation : public GlareFixture, public ::testing::WithParamInterface<Lighting> {};

// Each lighting is followed by a dark second, so a pass also shows that gathered light does not
// drain away: 0.4 + 0.4 + 0.4 = 1.2 s stuns, while 0.5 + 0.4 = 0.9 s does not. The enemy is made 9
// m away, outside the kit's 8 m targetDetectedRange, and the first assertion confirms that it
// patrols.
TEST_P(GlareAccumulation, LightAddsUpOverSeparateLightingsUntilItPassesASecond) {
    auto& enemy = MakeEnemy<CountingEnemy>({0, 0, 9});
    ASSERT_EQ(enemy.currentState(), &enemy.patrolState);
    ASSERT_TRUE(enemy.enableGlare) << "patrol takes light";
    for (double seconds : GetParam().seconds) {
        Light(enemy, seconds);
        Seconds(1);
    }
    // Compares the exact count, so a second stun during the closing pause would fail as well.
    EXPECT_EQ(enemy.stuns, GetParam().stunned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Lightings, GlareAccumulation,
                         ::testing::Values(Lighting{{0.5, 0.6}, true}, Lighting{{0.5, 0.4}, false},
                                           Lighting{{0.3, 0.3, 0.3}, false}, Lighting{{0.4, 0.4, 0.4}, true},
                                           Lighting{{1.1}, true}, Lighting{{0.9}, false}),
                         [](const ::testing::TestParamInfo<Lighting>& lighting) {
                             // Test names must be unique and cannot hold a decimal point, so the
                             // times are written in tenths: {0.5, 0.6} becomes Tenths_5_6.
                             // Rounding keeps an inexact product such as 0.6 * 10 from being cut
                             // down to the digit below.
                             std::string name;
                             for (double s : lighting.param.seconds)
                                 name += "_" + std::to_string(std::lround(s * 10));
                             return "Tenths" + name;
                         });

TEST_F(GlareTest, AStunHoldsTheEnemyForTwoSecondsThenItResumesWhatItWasDoing) {
    auto& enemy = MakeEnemy<CountingEnemy>({0, 0, 9});
    NavMeshAgent& agent = *enemy.navMeshAgent;
    // The chase is forced by hand, as the player is out of range at 9 m. The destination set next
    // gives the agent somewhere to go, so the later check that it stops has something to prove.
    enemy.SwitchState(enemy.targetDetectedState);
    agent.SetDestination({0, 0, 2});
    Light(enemy, 0.5);
    Seconds(0.5);
    EXPECT_EQ(enemy.currentState(), &enemy.waitingToPatrolState) << "out of the chase's 8 m: waiting";
    ASSERT_TRUE(enemy.enableGlare) << "the chase left light counting";

    // Adds to the 0.5 s given during the chase: 0.5 + 0.55 = 1.05 s passes the one second needed.
    // Neither lighting would be enough alone, so the total must have survived the change of state.
    Light(enemy, 0.55);
    ASSERT_EQ(enemy.currentState(), &enemy.glareState);
    const double stunned = enemy.lastGlareStunTime;
    EXPECT_EQ(enemy.lastEnemyBaseState, &enemy.waitingToPatrolState);
    EXPECT_FALSE(enemy.enableGlare);
    EXPECT_TRUE(GlareFlag(enemy));
    EXPECT_EQ(enemy.glareFillRequire, 0);
    // Measured on the ground plane only; a difference in height between the agent's destination
    // and the enemy is ignored.
    const Vector3 stop = agent.destination() - enemy.transform().position();
    EXPECT_NEAR(glm::length(Vector2(stop.x, stop.z)), 0, 0.2f) << "stops where it stands";

    Light(enemy, 1.5);
    EXPECT_EQ(enemy.glareFillRequire, 0) << "light does not count while stunned";
    while (enemy.currentState() == &enemy.glareState && Now() < stunned + 3) Frames(1);
    // Time moves in whole frames of 1/60 s, so the end may be seen one frame off; the extra tenth
    // of a frame absorbs rounding.
    EXPECT_NEAR(Now() - stunned, 2, 1.1 / 60);
    EXPECT_EQ(enemy.currentState(), &enemy.waitingToPatrolState);
    EXPECT_EQ(enemy.stuns, 1) << "unlit at the end: no second stun";
    EXPECT_FALSE(GlareFlag(enemy));
    EXPECT_FALSE(enemy.enableGlare) << "waiting leaves light off until the next patrol or chase";
    // One and a half seconds would be plenty for a stun if this light counted.
    Light(enemy, 1.5);
    EXPECT_EQ(enemy.currentState(), &enemy.waitingToPatrolState);

    enemy.SwitchState(enemy.patrolState);
    EXPECT_TRUE(enemy.enableGlare);
}

TEST_F(GlareTest, LightKeptOnThroughTheStunStunsOnceMoreAndResumesInTheSameFrame) {
    auto& enemy = MakeEnemy<SteadyPasien>({0, 0, 9}, [](SteadyPasien& p) { p.health = 40; });
    Light(enemy, 1.05);
    ASSERT_EQ(enemy.currentState(), &enemy.glareState);
    EXPECT_EQ(enemy.health, 35) << "the stun costs the patient 5";

    // Lit through the whole stun: at its end the stun's entry runs again, then patrol resumes.
    const double stunned = enemy.lastGlareStunTime;
    while (enemy.currentState() == &enemy.glareState && Now() < stunned + 3) Light(enemy, 1.0 / 60);
    EXPECT_NEAR(Now() - stunned, 2, 1.1 / 60);
    EXPECT_EQ(enemy.currentState(), &enemy.patrolState);
    EXPECT_EQ(enemy.health, 30) << "5 more for the stun that started again";
    EXPECT_FALSE(GlareFlag(enemy));

    // 0.95 s is 57 frames and the 0.1 s that follows is 6 more, 63 in all against the 60 of a full
    // second. Light left over from the stun would bring the next one too early and fail the check
    // between them.
    Light(enemy, 0.95);
    EXPECT_EQ(enemy.currentState(), &enemy.patrolState) << "another full second is needed";
    Light(enemy, 0.1);
    EXPECT_EQ(enemy.currentState(), &enemy.glareState);
}

TEST_F(GlareTest, AStunThatStartsAgainAndKillsLeavesTheEnemyDying) {
    // Health 8 survives the first stun with 3 left, and the 5 points of the second are more than
    // that. Death therefore falls inside the stun's restart, just where the enemy would otherwise
    // resume its earlier state.
    auto& enemy = MakeEnemy<SteadyPasien>({0, 0, 9}, [](SteadyPasien& p) { p.health = 8; });
    Light(enemy, 1.05);
    ASSERT_EQ(enemy.health, 3);
    const double stunned = Now();
    while (!enemy.hasDead && Now() < stunned + 3) Light(enemy, 1.0 / 60);
    EXPECT_EQ(enemy.currentState(), &enemy.dyingState);
    // Gives the dying enemy further frames under light, so a late return to patrol or to the stun
    // would show.
    Light(enemy, 0.5);
    EXPECT_EQ(enemy.currentState(), &enemy.dyingState) << "neither light nor the old state pull it back";
}

TEST_F(GlareTest, AnAttackAndDyingTakeNoLight) {
    auto& attacker = MakeEnemy<CountingEnemy>({0, 0, 9});
    attacker.SwitchState(attacker.attackingTargetState);
    EXPECT_FALSE(attacker.enableGlare);
    Light(attacker, 1.5);
    EXPECT_EQ(attacker.stuns, 0);

    // Stands 3 m to the side of the attacker, which is still in the scene. Light is first seen to
    // be enabled, so the zero count at the end comes from dying and not from an enemy that never
    // took light.
    auto& dying = MakeEnemy<CountingEnemy>({3, 0, 9}, [](CountingEnemy& e) { e.health = 1; });
    ASSERT_TRUE(dying.enableGlare);
    dying.TakeDamage(1);
    ASSERT_EQ(dying.currentState(), &dying.dyingState);
    Light(dying, 1.5);
    EXPECT_EQ(dying.stuns, 0) << "a body on its way out is not stunned";
    EXPECT_EQ(dying.currentState(), &dying.dyingState);
}

TEST_F(GlareTest, ThePatientLosesAPointASecondFromASecondAfterItAppearsUntilItDies) {
    // Taken before the enemy is made, because MakeEnemy already runs one frame. With 3 health the
    // losses fall at about 1, 2 and 3 s, so at 0.9 s nothing is lost yet.
    const double made = Now();
    auto& patient = MakeEnemy<PasienController>({0, 0, 9}, [](PasienController& p) { p.health = 3; });
    Seconds(0.9);
    EXPECT_EQ(patient.health, 3);
    while (!patient.hasDead && Now() < made + 5) Frames(1);
    EXPECT_NEAR(Now() - made, 3, 0.1) << "three points, one a second";
    EXPECT_EQ(patient.currentState(), &patient.dyingState);
    // Longer than the one second between losses, so wear that went on would have taken health
    // below 0.
    Seconds(1.5);
    EXPECT_EQ(patient.health, 0) << "no wear once dying";
}

}  // namespace
}  // namespace nw::game::test
