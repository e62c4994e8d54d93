// Patrol point choice, points generated from the mesh, spawn points, the waves that follow the story's
// level mode, and the gameplay manager's fixed list of enemies.
#include <set>

#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "tests/unit/game/enemies/EnemyTestKit.h"

namespace nw::game::test {
namespace {

// Drives the patrol point manager, the spawner and the gameplay manager through simulated time and
// checks where enemies go, where they appear and how many there are. Points and wave settings are
// put in before the first frame, and results are read after the frames that act on them. Enemies
// are counted by searching the scene, so a count covers whatever is alive at that moment, whoever
// created it.
class EnemySpawnTest : public EnemyFixture {
protected:
    EnemySpawnerManager& MakeSpawner(std::vector<Vector3> points, const std::function<void(EnemySpawnerManager&)>& configure = {}) {
        Engine::CreationScope batch(engine);
        auto& spawner = engine.CreateGameObject("EnemySpawnerManager").AddComponent<EnemySpawnerManager>();
        for (const Vector3& p : points) spawner.spawnDatas.push_back({p, math::Euler(0, 90, 0)});
        if (configure) configure(spawner);
        return spawner;
    }
    std::vector<EnemyStateMachine*> Enemies() const { return FindObjectsOfType<EnemyStateMachine>(); }
};

TEST_F(EnemySpawnTest, ARandomPatrolPointIsNeverTheLastOneAndAnyOfTheOthers) {
    auto& manager = MakePointManager({{0, 0, 0}});
    const std::vector<PointData> two = {{{1, 0, 0}}, {{2, 0, 0}}};
    const std::vector<PointData> three = {{{1, 0, 0}}, {{2, 0, 0}}, {{3, 0, 0}}};
    // With (1, 0, 0) excluded only one candidate is left, so every draw must return it; fifty
    // repeats catch a choice that only sometimes picks the last point.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(manager.GetCoordinateRandom(two, {1, 0, 0}), Vector3(2, 0, 0));

    std::set<float> chosen;
    for (int i = 0; i < 100; ++i) {
        const Vector3 point = manager.GetCoordinateRandom(three, {1, 0, 0});
        EXPECT_NE(point, Vector3(1, 0, 0));
        chosen.insert(point.x);
    }
    EXPECT_EQ(chosen, (std::set<float>{2, 3}));  // both of the others, not only the first

    // Nothing else to go to: the enemy keeps its last coordinates.
    EXPECT_EQ(manager.GetCoordinateRandom({{{1, 0, 0}}}, {1, 0, 0}), Vector3(1, 0, 0));
    EXPECT_EQ(manager.GetCoordinateRandom({}, {4, 0, 4}), Vector3(4, 0, 4));
}

TEST_F(EnemySpawnTest, MarkersBecomePointsAndAreRemoved) {
    auto& manager = MakePointManager({{1, 0, 1}, {5, 0, 1}, {5, 0, 5}});
    Ref<Transform> container = manager.patrolPointLocation;
    Frames(1);
    ASSERT_EQ(manager.patrolDatas.size(), 3u);  // the container stands for a point too
    EXPECT_EQ(manager.patrolDatas[0].location, Vector3(1, 0, 1));
    EXPECT_EQ(manager.patrolDatas[2].location, Vector3(5, 0, 5));
    EXPECT_FALSE(container);

    int next = 0;
    // Index 7 is past the three points, and the walk starts again at the first one rather than
    // wrapping by remainder: 7 % 3 = 1 would have given (5, 0, 1). The following index, 1, comes
    // back through next.
    EXPECT_EQ(manager.GetCoordinatePatrolTravel(7, next), Vector3(1, 0, 1));
    EXPECT_EQ(next, 1);
    EXPECT_TRUE(rig.Logged("next travel 1"));
}

TEST_F(EnemySpawnTest, PointsGeneratedFromTheMeshLieMoreThanFifteenMetresApartInTurn) {
    auto& manager = engine.CreateGameObject("EnemyPointManager").AddComponent<EnemyPointManager>();
    manager.automaticPointData = true;
    Frames(1);
    ASSERT_GE(manager.patrolDatas.size(), 2u);
    // Compares neighbours in the list only, so two points further apart in the order may lie
    // closer than 15 m. The size check above ensures that at least one pair is compared.
    for (std::size_t i = 1; i < manager.patrolDatas.size(); ++i)
        EXPECT_GT(glm::distance(manager.patrolDatas[i].location, manager.patrolDatas[i - 1].location), 15);
    for (const PointData& point : manager.patrolDatas) EXPECT_TRUE(NavMesh::SamplePosition(point.location, 0.01f));

    // A surface that never baked adds nothing and says so.
    engine.CreateGameObject("Unbaked").AddComponent<NavMeshSurface>().SetEnabled(false);
    std::vector<Vector3> points;
    for (NavMeshSurface* surface : FindObjectsOfType<NavMeshSurface>(true))
        if (!surface->navMeshData()) manager.CollectPatrolPoints(*surface, points);
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(rig.Logged("NavMeshData is null."));
}

TEST_F(EnemySpawnTest, ThePointsAtThePlayerAreOnTheMeshNearIt) {
    auto& manager = MakePointManager({{8, 0, 8}, {-8, 0, -8}});
    rig.playerObject->transform().SetPosition({3, 0, 2});
    Frames(1);
    EXPECT_LT(glm::distance(manager.GetPointToPlayerRandom(), Vector3(3, 0.1f, 2)), 0.3f);
    Vector3 front;
    ASSERT_TRUE(manager.TryGetPointToFrontPlayer(front));
    EXPECT_LT(glm::distance(front, Vector3(3, 0.1f, 3)), 0.3f);  // a metre ahead, facing +Z

    // Without a player: a patrol point, and nothing in front.
    rig.data->playerController = {};
    const Vector3 fallback = manager.GetPointToPlayerRandom();
    EXPECT_TRUE(fallback == Vector3(8, 0, 8) || fallback == Vector3(-8, 0, -8));
    EXPECT_FALSE(manager.TryGetPointToFrontPlayer(front));
    // front still held the point found by the earlier successful call, so zero here shows that a
    // failed call overwrites its output.
    EXPECT_EQ(front, Vector3(0));
}

TEST_F(EnemySpawnTest, EnemiesAppearAtTheSpawnPointNearestThePlayerTheFirstOnTies) {
    auto& spawner = MakeSpawner({{-6, 0, 0}, {6, 0, 0}, {0, 0, 6}});
    EXPECT_EQ(spawner.GetPointToPlayerRandom().location, Vector3(-6, 0, 0));  // three at 6 m
    // From (1, 0, 5) the distances are about 8.6, 7.1 and 1.4 m, so the third point wins clearly
    // and no tie is involved.
    rig.playerObject->transform().SetPosition({1, 0, 5});
    EXPECT_EQ(spawner.GetPointToPlayerRandom().location, Vector3(0, 0, 6));

    // An enemy starting anywhere is moved there.
    auto& enemy = MakeEnemy({-5, 0, -5});
    Frames(1);
    EXPECT_LT(glm::distance(enemy.transform().position(), Vector3(0, 0.1f, 6)), 0.5f);
}

TEST_F(EnemySpawnTest, WavesFollowTheLevelModeOneIntervalApart) {
    auto& spawner = MakeSpawner({{6, 0, 6}}, [&](EnemySpawnerManager& s) {
        s.enemySpawningChecker.duration = 5;
        s.levelSpawners = {{LevelMode::Low, {EnemyTemplate("Low")}, 2}, {LevelMode::Low, {EnemyTemplate("Other")}, 9},
                           {LevelMode::Medium, {EnemyTemplate("Medium")}, 1}};
    });
    Frames(1);
    Seconds(6);
    EXPECT_TRUE(Enemies().empty());  // None: the timer keeps restarting

    rig.data->SetLevelModeToLow();
    // Had the timer kept its rhythm through the 6 s without a mode, its next expiry would fall at
    // 10 s, 4 s from here. Nothing after 4.9 s shows that it started afresh.
    Seconds(4.9);
    EXPECT_TRUE(Enemies().empty());  // a full interval after the mode rose
    Seconds(0.2);
    std::vector<EnemyStateMachine*> wave = Enemies();
    ASSERT_EQ(wave.size(), 2u);  // the first Low entry only
    for (EnemyStateMachine* enemy : wave) EXPECT_EQ(enemy->gameObject().name(), "Low");
    EXPECT_EQ(wave[0]->navMeshAgent->avoidancePriority(), 1);
    EXPECT_EQ(wave[1]->navMeshAgent->avoidancePriority(), 2);
    Seconds(5);
    EXPECT_EQ(Enemies().size(), 4u);  // not capped by those alive

    // A mode without an entry sends nothing, though its timer runs.
    rig.data->SetLevelModeToHigh();
    // Long enough for two 5 s intervals to run out.
    Seconds(11);
    EXPECT_EQ(Enemies().size(), 4u);
    // The counter runs on across waves, one step per enemy: two waves of two give 4, and the
    // intervals without an entry leave it alone.
    EXPECT_EQ(spawner.priority, 4);
}

TEST_F(EnemySpawnTest, WithoutWaitingTheFirstWaveComesAsSoonAsTheModeRises) {
    MakeSpawner({{6, 0, 6}}, [&](EnemySpawnerManager& s) {
        s.enemySpawningChecker.duration = 5;
        s.waitingToSpawn = false;
        s.levelSpawners = {{LevelMode::Low, {EnemyTemplate()}, 1}};
    });
    // The 5 s interval runs out while there is still no mode, so the wave is due in the very first
    // frame after the change.
    Seconds(6);
    rig.data->SetLevelModeToLow();
    Frames(1);
    EXPECT_EQ(Enemies().size(), 1u);
}

TEST_F(EnemySpawnTest, TheGameplayManagerReplacesItsEnemiesWithOneOfEachTemplate) {
    MakeSpawner({{6, 0, 6}});
    rig.gameplay->enemys = {EnemyTemplate("First"), EnemyTemplate("Second")};
    // The second round finds the first round's two enemies alive; without their removal the count
    // would be four.
    for (int round = 0; round < 2; ++round) {
        rig.gameplay->StartEnemy();
        Frames(1);
        std::vector<EnemyStateMachine*> enemies = Enemies();
        ASSERT_EQ(enemies.size(), 2u);
        // Priorities start at 0 in each round, unlike the spawner's waves, whose first enemy gets
        // 1.
        EXPECT_EQ(enemies[0]->navMeshAgent->avoidancePriority(), 0);
        EXPECT_EQ(enemies[1]->navMeshAgent->avoidancePriority(), 1);
        EXPECT_EQ(enemies[0]->transform().parent(), rig.gameplay->mainScene.Get());
    }
    rig.gameplay->DestroyEnemy();
    Frames(1);
    EXPECT_TRUE(Enemies().empty());
}

}  // namespace
}  // namespace nw::game::test
