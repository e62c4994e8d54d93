/*
 * Binds content names to the enemy state machine, the enemies' sounds and the spawning components,
 * one helper for each group. Most members are bound directly by pointer. Where the content value
 * differs in form from the member, a Property supplies a getter and a setter: clip lists travel as
 * paths, and checkers as a single number. ClipListField handles vectors of clips for whichever
 * component owns them, while single clips go through ClipField.
 */
#include "game/enemies/base/EnemyCoreTypes.h"

#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "game/core/ClipField.h"
#include "game/enemies/base/DokterAndesAudioController.h"
#include "game/enemies/base/EnemyAudioController.h"
#include "game/enemies/base/EnemyDisableColliderController.h"
#include "game/enemies/base/EnemyStateMachine.h"
#include "game/enemies/spawning/EnemyPointManager.h"
#include "game/enemies/spawning/EnemySpawnerManager.h"
#include "game/enemies/spawning/PointData.h"

namespace nw::game {
namespace {

// A list of sound clips, named in content by their paths.
template <class T>
void ClipListField(content::ComponentRegistration<T>& registration, std::string name,
                   std::vector<AudioClipRef> T::*member) {
    // Both lambdas capture the member pointer by value, so they stay valid after this function
    // returns.
    registration.Property(
        std::move(name),
        [member](const T& c) {
            std::vector<std::string> paths;
            // A null clip reads as an empty string, which keeps positions intact, but the setter
            // skips empty strings. A list of clip, null, clip reads as three entries and stores
            // two when written back.
            for (const AudioClipRef& clip : c.*member) paths.push_back(clip ? clip->name() : std::string());
            return paths;
        },
        [member](T& c, std::vector<std::string> paths) {
            (c.*member).clear();
            // The old clips are already cleared here, so without a library the list ends up empty
            // whatever the paths say. Returning now also avoids dereferencing the current engine
            // below.
            if (!content::HasLibrary()) return;
            // Each non-empty path is loaded in order and duplicates are kept, so a path listed
            // twice takes two places and is drawn twice as often by a random pick.
            for (const std::string& path : paths)
                if (!path.empty()) (c.*member).push_back(AudioService::Of(*Engine::Current()).LoadClip(path));
        });
}

void RegisterMachineTypes(content::TypeRegistry& types) {
    using M = EnemyStateMachine;
    auto machine = types.Component<M>("EnemyStateMachine");
    // Two entries in this chain reach inside a checker and expose one number each. Writing 3 to
    // forceOpenDoorChecker sets its duration to 3 and changes nothing else in it.
    machine.Field("body", &M::body)
        .Field("detectionRange", &M::detectionRange)
        .Field("targetDetectedRange", &M::targetDetectedRange)
        .Field("patrolMovementSpeed", &M::patrolMovementSpeed)
        .Field("chaseMovementSpeed", &M::chaseMovementSpeed)
        .Field("lungeAttackSpeed", &M::lungeAttackSpeed)
        .Field("accelerationSpeed", &M::accelerationSpeed)
        .Field("minimumCooldownTime", &M::minimumCooldownTime)
        .Field("maximumCooldownTime", &M::maximumCooldownTime)
        .Field("waitingPatrolCooldownTime", &M::waitingPatrolCooldownTime)
        .Field("attackingRange", &M::attackingRange)
        .Field("attackingStanceRange", &M::attackingStanceRange)
        .Field("attackingCooldown", &M::attackingCooldown)
        .Field("attackOnTime", &M::attackOnTime)
        .Field("attackOffTime", &M::attackOffTime)
        .Field("animator", &M::animator)
        .Field("health", &M::health)
        .Field("enableRagdoll", &M::enableRagdoll)
        .Field("enableDead", &M::enableDead)
        // The number of patrol legs before one goes towards the player.
        .Property(
            "fillToPlayerChecker", [](const M& m) { return m.fillToPlayerChecker.fillRequired; },
            [](M& m, float required) { m.fillToPlayerChecker.fillRequired = required; })
        .Field("droppedItem", &M::droppedItem)
        // Seconds between two doors the enemy opens.
        .Property(
            "forceOpenDoorChecker", [](const M& m) { return m.forceOpenDoorChecker.duration; },
            [](M& m, float seconds) { m.forceOpenDoorChecker.duration = seconds; })
        .Field("degreeSight", &M::degreeSight);
    // Needs the registration itself, which is why it was kept in a variable rather than left as a
    // temporary of the chain.
    ClipField(machine, "hitClip", &M::hitClip);
}

void RegisterAudioTypes(content::TypeRegistry& types) {
    auto enemy = types.Component<EnemyAudioController>("EnemyAudioController");
    // The method is virtual, so this pointer also reaches the patient's override when the object
    // is a PasienAudioController.
    enemy.Operation("WalkAnimatorCallback", &EnemyAudioController::WalkAnimatorCallback);
    ClipListField(enemy, "walkClips", &EnemyAudioController::walkClips);

    auto pasien =
        types.Component<PasienAudioController>("PasienAudioController").Base<EnemyAudioController>();
    // draggingSource is not bound, because SetAudioSources creates it at Start.
    ClipListField(pasien, "draggingClips", &PasienAudioController::draggingClips);

    // The class adds no members, but its own registered name lets content ask for it.
    types.Component<KadaverAudioController>("KadaverAudioController").Base<EnemyAudioController>();

    using Suster = SusterSiskaAudioController;
    auto suster = types.Component<Suster>("SusterSiskaAudioController").Base<EnemyAudioController>();
    // Both sources are bound because this kind's SetAudioSources creates neither. Until content
    // supplies walkSource her footsteps make no sound, and the same holds for etcSource and the
    // teleport.
    suster.Field("etcSource", &Suster::etcSource)
        .Field("walkSource", &Suster::walkSource)
        .Operation("LaughAnimatorCallback", &Suster::LaughAnimatorCallback)
        .Operation("ScreamAnimatorCallback", &Suster::ScreamAnimatorCallback)
        .Operation("TeleportAnimatorCallback", &Suster::TeleportAnimatorCallback);
    ClipListField(suster, "laughClips", &Suster::laughClips);
    ClipField(suster, "teleportClip", &Suster::teleportClip);

    using Dokter = DokterAndesAudioController;
    auto dokter = types.Component<Dokter>("DokterAndesAudioController");
    // These names end in AnimationCallback, while the other kinds use AnimatorCallback, so the
    // doctor's events must be spelled to match.
    dokter.Operation("WalkLeftAnimationCallback", &Dokter::WalkLeftAnimationCallback)
        .Operation("WalkRightAnimationCallback", &Dokter::WalkRightAnimationCallback)
        .Operation("AttackAnimationCallback", &Dokter::AttackAnimationCallback);
    ClipField(dokter, "walkLeftClip", &Dokter::walkLeftClip);
    ClipField(dokter, "walkRightClip", &Dokter::walkRightClip);
    ClipField(dokter, "attackClip", &Dokter::attackClip);
    ClipField(dokter, "attackVoiceClip", &Dokter::attackVoiceClip);

    types.Component<EnemyDisableColliderController>("EnemyDisableColliderController");
}

void RegisterSpawningTypes(content::TypeRegistry& types) {
    types.Record<PointData>("PointData")
        .Field("location", &PointData::location)
        .Field("direction", &PointData::direction);
    types.Record<LevelSpawner>("LevelSpawner")
        .Field("levelMode", &LevelSpawner::levelMode)
        .Field("enemyStateMachines", &LevelSpawner::enemyStateMachines)
        .Field("maximumEnemy", &LevelSpawner::maximumEnemy);
    types.Component<PointerPoint>("PointerPoint");

    types.Component<EnemyPointManager>("EnemyPointManager")
        .Field("automaticPointData", &EnemyPointManager::automaticPointData)
        .Field("patrolPointLocation", &EnemyPointManager::patrolPointLocation);

    using Spawner = EnemySpawnerManager;
    // enemySpawningChecker reads and writes as plain seconds: 30 in content sets its duration to
    // 30 and does not restart the interval.
    types.Component<Spawner>("EnemySpawnerManager")
        .Field("spawnDatas", &Spawner::spawnDatas)
        .Field("levelSpawners", &Spawner::levelSpawners)
        // Seconds between waves.
        .Property(
            "enemySpawningChecker", [](const Spawner& s) { return s.enemySpawningChecker.duration; },
            [](Spawner& s, float seconds) { s.enemySpawningChecker.duration = seconds; })
        .Field("waitingToSpawn", &Spawner::waitingToSpawn);
}

}  // namespace

void RegisterEnemyCoreTypes(content::TypeRegistry& types) {
    RegisterMachineTypes(types);
    RegisterAudioTypes(types);
    RegisterSpawningTypes(types);
}

}  // namespace nw::game
