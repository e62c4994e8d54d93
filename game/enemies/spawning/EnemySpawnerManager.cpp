/*
 * Sends timed waves of enemies and answers which spawn point an enemy should use. Start turns the
 * configured list into a table by level mode; Update watches the story's mode and the interval
 * timer and calls SpawnWave, which copies the mode's entry into the wave fields and places each
 * enemy through GetPointToPlayerRandom. SpawnWave finds nothing to send until Start has filled the
 * table.
 */
#include "game/enemies/spawning/EnemySpawnerManager.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/GameplayManager.h"
#include "game/enemies/base/EnemyStateMachine.h"
#include "game/player/PlayerController.h"
#include "game/story/DataManager.h"

namespace nw::game {

void EnemySpawnerManager::Start() {
    if (IsDuplicate()) return;
    if (const GameplayManager* gameplay = GameplayManager::Instance()) mainScene = gameplay->mainScene;
    if (waitingToSpawn) enemySpawningChecker.UpdateTime();
    levelSpawnerDictionarys.clear();
    // Each mode gets an entry, so a mode without a configured spawner maps to an empty one and
    // sends no enemies.
    for (LevelMode mode : EnumValues<LevelMode>()) {
        LevelSpawner entry;
        entry.levelMode = mode;
        for (const LevelSpawner& spawner : levelSpawners)
            if (spawner.levelMode == mode) {
                entry = spawner;
                break;
            }
        levelSpawnerDictionarys[mode] = entry;
    }
}

void EnemySpawnerManager::Update() {
    const DataManager* data = DataManager::Instance();
    const LevelMode mode = data ? data->levelMode : LevelMode::None;
    if (mode == LevelMode::None) {
        // Restarting the timer on each frame without pressure is what makes the first wave wait a
        // full interval; with waitingToSpawn off, the timer keeps running and a wave may come as
        // soon as the mode rises.
        if (waitingToSpawn) enemySpawningChecker.UpdateTime();
        return;
    }
    if (!enemySpawningChecker.IsDurationEnd()) return;
    enemySpawningChecker.UpdateTime();
    SpawnWave();
}

void EnemySpawnerManager::SpawnWave() {
    const DataManager* data = DataManager::Instance();
    const auto found = levelSpawnerDictionarys.find(data ? data->levelMode : LevelMode::None);
    if (found == levelSpawnerDictionarys.end()) return;
    enemyStateMachines = found->second.enemyStateMachines;
    maximumEnemy = found->second.maximumEnemy;
    if (enemyStateMachines.empty() || spawnDatas.empty()) return;
    for (int i = 0; i < maximumEnemy; ++i) {
        // Counted before the template check, so an empty template uses up a number as well as a
        // place in the wave.
        ++priority;
        const TemplateRef& enemy = enemyStateMachines[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(enemyStateMachines.size())))];
        if (!enemy) continue;
        const PointData point = GetPointToPlayerRandom();
        GameObject& spawned = Instantiate(*enemy, mainScene.Get(), point.location, point.direction);
        if (EnemyStateMachine* machine = spawned.GetComponent<EnemyStateMachine>())
            machine->SetPriorityAgent(priority);
    }
}

PointData EnemySpawnerManager::GetPointToPlayerRandom() {
    if (spawnDatas.empty()) {
        Log::Warning("EnemySpawnerManager: no spawn points; the enemy stays where it was made");
        return {};
    }
    const DataManager* data = DataManager::Instance();
    const PlayerController* player = data ? data->playerController.Get() : nullptr;
    if (!player)
        return spawnDatas[static_cast<std::size_t>(Random::Range(0, static_cast<int>(spawnDatas.size())))];
    const Vector3 playerPosition = player->transform().position();
    std::size_t nearest = 0;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < spawnDatas.size(); ++i) {
        const float distance = glm::distance(spawnDatas[i].location, playerPosition);
        // The strict comparison keeps the earlier point on a tie: distances 4, 2, 2 pick index 1.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    return spawnDatas[nearest];
}

}  // namespace nw::game
