// How an enemy finds the player: the field of view's edge, walls, and a player who is not targetable.
#include <cmath>

#include "game/enemies/sensing/EnemySight.h"
#include "tests/unit/game/enemies/EnemyTestKit.h"

namespace nw::game::test {
namespace {

class EnemySightTest : public EnemyFixture {};

TEST_F(EnemySightTest, APlayerExactlyAtHalfTheFieldOfViewIsNotSeen) {
    // The player 4 m away, about 30 degrees off the enemy's forward direction.
    const float radians = glm::radians(30.0f);
    auto& enemy = MakeEnemy({4 * std::sin(radians), 0, -4 * std::cos(radians)}, Freeze);
    Frames(1);  // the enemy's first frame: its masks and the patrol state
    const float angle = SightAngle(enemy.transform().position(), enemy.transform().forward(),
                                   player().transform().position());
    ASSERT_NEAR(angle, 30, 1);

    struct Case {
        float degreeSight;
        bool seen;
    };
    for (const Case c :
         {Case{2 * angle, false}, Case{2 * angle + 0.01f, true}, Case{2 * angle - 0.01f, false}}) {
        SCOPED_TRACE(c.degreeSight);
        enemy.degreeSight = c.degreeSight;
        enemy.SwitchState(enemy.patrolState);
        enemy.CheckOnSight();
        EXPECT_EQ(enemy.currentState() == &enemy.targetDetectedState, c.seen);
    }
}

TEST_F(EnemySightTest, APlayerBehindAWallIsSeenButNotAttackedThroughIt) {
    // A wall between them, its own collider nearer the enemy than the player is.
    GameObject& wall = rig.Wall({0, 0.5f, 0.6f}, {4, 1, 0.1f});
    auto& enemy = MakeEnemy({0, 0, 1}, [](EnemyStateMachine& e) {
        e.attackingStanceRange = 2;
        Freeze(e);
    });
    enemy.transform().SetRotation(math::Euler(0, 180, 0));  // facing the player
    Frames(1);
    enemy.CheckOnSight();
    EXPECT_EQ(enemy.currentState(), &enemy.targetDetectedState);

    // In reach and in view, but the wall is the nearest thing in the scan: no attack.
    enemy.UpdateTargetDetected();
    EXPECT_EQ(enemy.currentState(), &enemy.targetDetectedState);
    EXPECT_FALSE(enemy.target);

    Destroy(&wall);
    Frames(1);  // gone at the end of the frame
    enemy.UpdateTargetDetected();
    EXPECT_EQ(enemy.currentState(), &enemy.attackingTargetState);
    EXPECT_EQ(enemy.target.Get(), &player());
}

TEST_F(EnemySightTest, AnUntargetablePlayerIsNeverFound) {
    player().enableTargetable = false;
    auto& enemy = MakeEnemy({0, 0, 2}, Freeze);
    enemy.transform().SetRotation(math::Euler(0, 180, 0));
    Frames(1);

    enemy.CheckOnSight();
    enemy.CheckOverlapSphere();
    EXPECT_EQ(enemy.currentState(), &enemy.patrolState);

    // A chase that loses its target waits, then patrols again.
    enemy.SwitchState(enemy.targetDetectedState);
    Frames(1);
    EXPECT_EQ(enemy.currentState(), &enemy.waitingToPatrolState);
    Seconds(1);
    EXPECT_EQ(enemy.currentState(), &enemy.waitingToPatrolState);
    Seconds(1.1);
    EXPECT_EQ(enemy.currentState(), &enemy.patrolState);

    // Targetable again: the waiting enemy's proximity check finds the player.
    player().enableTargetable = true;
    enemy.SwitchState(enemy.waitingToPatrolState);
    Frames(1);
    EXPECT_EQ(enemy.currentState(), &enemy.targetDetectedState);
}

}  // namespace
}  // namespace nw::game::test
