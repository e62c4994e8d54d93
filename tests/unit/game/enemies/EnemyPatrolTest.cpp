// Walking the level: patrol legs and their re-target timer, the leg towards the player, the fall-back
// when the player cannot be reached, and a door on the way.
#include "engine/navigation/NavMeshObstacle.h"
#include "game/world/InteractDoorBase.h"
#include "tests/unit/game/enemies/EnemyTestKit.h"

namespace nw::game::test {
namespace {

bool SameSpot(Vector3 a, Vector3 b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)) < 0.3f; }
Vector3 Destination(const EnemyStateMachine& enemy) { return enemy.navMeshAgent->destination(); }

class EnemyPatrolTest : public EnemyFixture {};

TEST_F(EnemyPatrolTest, LegsChangeWhenTheTimerRunsOutAndEveryThirdGoesToThePlayer) {
    player().enableTargetable = false;  // never chased: only the patrol legs
    const std::vector<Vector3> points = {{8, 0, 8}, {-8, 0, 8}, {8, 0, -8}, {-8, 0, -8}};
    MakePointManager(points);
    auto& enemy = MakeEnemy({0, 0, 5}, [](EnemyStateMachine& e) {
        e.patrolMovementSpeed = 0.2f;  // never arrives: only the timer re-targets
        e.minimumCooldownTime = 3;
        e.maximumCooldownTime = 4;  // exclusive: always 3 s
        e.fillToPlayerChecker.fillRequired = 2;
    });
    Frames(1);
    // The first patrol frame already has a leg.
    const Vector3 first = Destination(enemy);
    EXPECT_TRUE(SameSpot(first, enemy.lastCoordinates));
    ASSERT_TRUE(SameSpot(first, points[0]) || SameSpot(first, points[1]) || SameSpot(first, points[2]) ||
                SameSpot(first, points[3]));

    Seconds(2.95);
    EXPECT_TRUE(SameSpot(Destination(enemy), first));
    Seconds(0.1);
    const Vector3 second = Destination(enemy);
    EXPECT_FALSE(SameSpot(second, first));  // never the last point again
    EXPECT_TRUE(SameSpot(second, enemy.lastCoordinates));

    Seconds(3);
    // Two random legs, then one to the player; the last patrol point is kept for the next leg.
    EXPECT_TRUE(SameSpot(Destination(enemy), player().transform().position()));
    EXPECT_TRUE(SameSpot(enemy.lastCoordinates, second));
    EXPECT_LT(enemy.recoordinateTimeChecker.duration, 99);
}

TEST_F(EnemyPatrolTest, WithNoRandomLegsRequiredEveryLegGoesToThePlayer) {
    player().enableTargetable = false;
    MakePointManager({{8, 0, 8}, {-8, 0, 8}});
    auto& enemy = MakeEnemy({0, 0, 5}, [](EnemyStateMachine& e) { e.fillToPlayerChecker.fillRequired = 0; });
    Frames(1);
    EXPECT_TRUE(SameSpot(Destination(enemy), player().transform().position()));
}

// The player in a closed room the mesh cannot enter.
class EnemyUnreachableTest : public EnemyFixture {
protected:
    EnemyUnreachableTest()
        : EnemyFixture([](NavMeshSource& s) {
              navtest::AddWall(s, -2, -2, 2, false);
              navtest::AddWall(s, 2, -2, 2, false);
              navtest::AddWall(s, -2, -2, 2, true);
              navtest::AddWall(s, 2, -2, 2, true);
          }) {}
};

TEST_F(EnemyUnreachableTest, AChaseThatCannotReachThePlayerPatrolsToTheLastReachableCorner) {
    auto& enemy = MakeEnemy({0, 0, 6});
    enemy.transform().SetRotation(math::Euler(0, 180, 0));
    Frames(1);  // seen at once: the chase begins with a partial path
    ASSERT_EQ(enemy.currentState(), &enemy.targetDetectedState);
    ASSERT_TRUE(enemy.IsAgentPathPartial());
    const Vector3 corner = enemy.GetNearestPathPartial(player().transform().position());

    enemy.Update();
    EXPECT_EQ(enemy.currentState(), &enemy.patrolState);
    EXPECT_TRUE(SameSpot(Destination(enemy), corner));
    EXPECT_GT(Destination(enemy).z, 2);  // outside the closed room
    EXPECT_FALSE(enemy.IsAgentPathPartial());
}

// A wall across the floor at z = 0 with one doorway, and a door in it.
class EnemyDoorTest : public EnemyFixture {
protected:
    EnemyDoorTest() : EnemyFixture([](NavMeshSource& s) { navtest::AddWall(s, 0, -10, 10, false, {0}); }) {}

    // Holds still until sent somewhere, and tries doors on the way like the doctor.
    class Walker : public DoorOpeningEnemy {
    public:
        void FirstState() override { EnteringState(nullState); }
    };
};

TEST_F(EnemyDoorTest, AnEnemySentThroughAClosedDoorOpensIt) {
    player().enableTargetable = false;
    rig.playerObject->transform().SetPosition({8, 0, -8});
    GameObject& doorObject = Instantiate(*rig.library->Template("templates/world/doors/door.json"));
    InteractDoorBase& door = *doorObject.GetComponent<InteractDoorBase>();
    auto& enemy = MakeEnemy<Walker>({0, 0, -4});
    Frames(2);  // the door has closed itself and carved the doorway
    ASSERT_TRUE(door.isClosed);

    enemy.PointPosition({0, 0, 5});
    EXPECT_TRUE(enemy.IsAgentPathPartial());
    for (int frame = 0; frame < 600 && door.isClosed; ++frame) Frames(1);
    EXPECT_FALSE(door.isClosed);
    EXPECT_LT(glm::distance(enemy.transform().position(), door.transform().position()), 1.6f);

    for (int frame = 0; frame < 600 && enemy.transform().position().z < 4; ++frame) Frames(1);
    EXPECT_GT(enemy.transform().position().z, 4);
}

}  // namespace
}  // namespace nw::game::test
