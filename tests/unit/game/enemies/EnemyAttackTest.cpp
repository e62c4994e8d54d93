// One attack: the blow's window, one blow per attack, a blow under way on a hiding player, and the
// second in which the enemy passes through the player afterwards.
#include "game/enemies/base/EnemyDisableColliderController.h"
#include "tests/unit/game/enemies/EnemyTestKit.h"

namespace nw::game::test {
namespace {

class EnemyAttackTest : public EnemyFixture {
protected:
    // An enemy 0.8 m from the player, facing it, already attacking.
    EnemyStateMachine& Attacker() {
        auto& enemy = MakeEnemy({0, 0, 0.8f});
        enemy.transform().SetRotation(math::Euler(0, 180, 0));
        Frames(1);
        enemy.SwitchState(enemy.attackingTargetState);
        return enemy;
    }
};

TEST_F(EnemyAttackTest, TheBlowLandsOnceInsideItsWindowAndTheAttackLastsTwoSeconds) {
    auto& enemy = Attacker();
    const float before = player().health;
    const double start = Now();
    double landed = -1;
    while (Now() - start < 2.2) {
        Frames(1);
        if (landed < 0 && player().health < before) landed = Now() - start;
        if (enemy.currentState() != &enemy.attackingTargetState) break;
    }
    EXPECT_FLOAT_EQ(player().health, before - 5);  // once, though the player stayed in reach
    EXPECT_GE(landed, 1.0);
    EXPECT_LT(landed, 1.5);
    EXPECT_NEAR(Now() - start, 2.0, 0.02);
    EXPECT_EQ(enemy.currentState(), &enemy.waitingToPatrolState);
    EXPECT_NE(enemy.GetComponent<EnemyDisableColliderController>(), nullptr);
}

TEST_F(EnemyAttackTest, APlayerWhoStepsOutOfReachBeforeTheWindUpTakesNothing) {
    auto& enemy = Attacker();
    const float before = player().health;
    Seconds(0.5);
    rig.playerObject->transform().SetPosition({0, 0, -3});
    Seconds(1.2);
    EXPECT_EQ(enemy.currentState(), &enemy.attackingTargetState);  // the attack still runs its 2 s
    Seconds(0.4);
    EXPECT_EQ(enemy.currentState(), &enemy.waitingToPatrolState);
    EXPECT_FLOAT_EQ(player().health, before);
}

TEST_F(EnemyAttackTest, ABlowUnderWayLandsOnAPlayerWhoHides) {
    Attacker();
    const float before = player().health;
    Seconds(0.9);
    player().enableTargetable = false;  // hidden within reach before the window closes
    Seconds(0.5);
    EXPECT_FLOAT_EQ(player().health, before - 5);
}

TEST_F(EnemyAttackTest, TwoStrikesWithinASecondKeepTheColliderOffUntilASecondAfterTheLater) {
    auto& enemy = MakeEnemy({3, 0, 3});
    Frames(1);
    Collider& collider = *enemy.characterController;
    enemy.gameObject().AddComponent<EnemyDisableColliderController>();
    Seconds(0.5);
    enemy.gameObject().AddComponent<EnemyDisableColliderController>();
    Frames(1);
    EXPECT_FALSE(collider.enabled());

    // The first is gone after its second (the collider on for that one frame), the second still holds it.
    Seconds(0.3);
    EXPECT_FALSE(collider.enabled());
    Seconds(0.4);
    EXPECT_FALSE(collider.enabled());
    Seconds(0.4);
    EXPECT_TRUE(collider.enabled());
    EXPECT_EQ(enemy.GetComponent<EnemyDisableColliderController>(), nullptr);
}

}  // namespace
}  // namespace nw::game::test
