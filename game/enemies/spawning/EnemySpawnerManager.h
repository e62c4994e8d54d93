#pragma once
// Where enemies appear, and the waves that the story's enemy pressure (DataManager::levelMode) sends:
// while the mode is above None, every `enemySpawningChecker` interval spawns that mode's
// `maximumEnemy` enemies at the spawn point nearest the player, however many are already about.
//
//   {"type": "EnemySpawnerManager", "spawnDatas": [{"location": [3, 0, 4]}],
//    "enemySpawningChecker": 60,
//    "levelSpawners": [{"levelMode": "Low", "enemyStateMachines": ["templates/enemies/pasien.json"],
//                       "maximumEnemy": 1}]}
#include <map>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/Singleton.h"
#include "game/core/TimeChecker.h"
#include "game/enemies/spawning/PointData.h"
#include "game/shared/SceneEnums.h"

namespace nw::game {

class EnemySpawnerManager : public Singleton<EnemySpawnerManager> {
public:
    // Before the enemies, which ask for points from their first frame on.
    static constexpr int kExecutionOrder = -100;

    // At least one.
    std::vector<PointData> spawnDatas;
    // The first entry of each level mode is used.
    std::vector<LevelSpawner> levelSpawners;
    // Its duration is the interval between waves.
    TimeChecker enemySpawningChecker;
    // The first wave comes one full interval after the mode rises.
    bool waitingToSpawn = true;

    std::map<LevelMode, LevelSpawner> levelSpawnerDictionarys;
    // The wave last sent.
    std::vector<TemplateRef> enemyStateMachines;
    int maximumEnemy = 0;
    Ref<Transform> mainScene;
    // Counts every enemy spawned here; each gets its count as avoidance priority.
    int priority = 0;

    void Start() override;
    void Update() override;

    // The spawn point an enemy moves to when it starts.
    PointData GetSpawningLocation() { return GetPointToPlayerRandom(); }
    // The spawn point nearest the player (the first on ties); a random one without a player.
    PointData GetPointToPlayerRandom();

    // Spawns the current level mode's wave now.
    void SpawnWave();
};

}  // namespace nw::game
