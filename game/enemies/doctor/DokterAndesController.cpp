/*
 * Drives the doctor's chase and his handling of doors. Each frame runs the generic state step,
 * then the check for a door at hand, then the timed forced opening. The chase step scans for a
 * player and picks an attack, a direct goal or a detour towards a door. Both door scans share
 * doorResults_, and doors forced open go through OpenDoor, which places the short-lived copy.
 */
#include "game/enemies/doctor/DokterAndesController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tween.h"
#include "game/enemies/sensing/EnemySight.h"
#include "game/enemies/spawning/EnemyPointManager.h"
#include "game/player/PlayerController.h"
#include "game/world/InteractDoorBase.h"

namespace nw::game {

void DokterAndesController::Awake() {
    EnemyStateMachine::Awake();
    abilityOpenDoorChecker = TimeChecker(defaultAbilityTime);
}

void DokterAndesController::Update() {
    EnemyStateMachine::Update();
    CheckOpenableDoor();
    AbilityForceOpenArounds();
}

void DokterAndesController::TargetFound(ITargetable& targetable) {
    // The goal is set here because the entry of his chase state only stores the doctor.
    SetDestination(targetable.TargetPosition());
    SwitchState(dokterAndesTargetDetectedState);
}

void DokterAndesController::UpdateTargetDetected() {
    UpdateMovement(1);
    OverlapAround(static_cast<float>(targetDetectedRange), targetableRaycastOfEnemyMask);
    AgentSpeedToChase();
    const Vector3 position = transform().position();
    for (std::size_t i = 0; i < overlapResults_.size(); ++i) {
        const Collider* collider = overlapResults_[i].Get();
        PlayerController* player = collider ? collider->GetComponent<PlayerController>() : nullptr;
        if (!player || !player->enableTargetable) continue;
        const Vector3 playerPosition = player->transform().position();
        // The swing needs the player in sight, within stance range and nearest among the overlaps;
        // failing one of these, he keeps walking.
        if (IsInsideSight(position, transform().forward(), playerPosition, degreeSight) &&
            glm::distance(position, playerPosition) < attackingStanceRange && IsNearestOverlap(i)) {
            // Set before the switch, since UpdateAttacking follows this reference.
            target = player;
            SwitchState(attackingTargetState);
            return;
        }
        const Vector3 goal = player->TargetPosition();
        // The test concerns the path he already has, before the new goal is given. The first
        // targetable player decides the frame, so the loop ends here.
        SetDestination(IsAgentPathPartial() ? GetNearestPathToDoor(goal) : goal);
        return;
    }
    // Reached only when the scan held no targetable player.
    SwitchState(waitingToPatrolState);
}

void DokterAndesController::UpdateAttacking() {
    // He keeps coming at the player through the wind-up and the swing.
    if (PlayerController* player = target.Get()) SetDestination(player->TargetPosition());
    EnemyStateMachine::UpdateAttacking();
}

void DokterAndesController::OpenDoor(InteractDoorBase& door) {
    // Read before the interaction, so that only a door that went from shut to open gets a copy.
    const bool wasClosed = door.isClosed;
    door.InteractDoor(kOpenDoorDuration);
    // A door whose own cooldown refused him stays shut, and no copy of him stands in it.
    if (!wasClosed || door.isClosed || !dokterCloneObject) return;
    Transform* point = door.GetOpenPoint();
    Transform& parent = point ? *point : door.transform();
    GameObject& clone = Instantiate(*dokterCloneObject, &parent, parent.position(), parent.rotation());
    // The delayed call holds a Ref and looks it up when it fires, as the copy may be gone by then,
    // for instance along with its parent.
    Ref<GameObject> copy = &clone;
    Tween::DelayedCall(kOpenDoorDuration, [copy] {
        if (GameObject* object = copy.Get()) Destroy(object);
    });
}

void DokterAndesController::AbilityForceOpenArounds() {
    if (!abilityOpenDoorChecker.IsDurationEnd()) return;
    // The interval restarts even when no door is found, so the next try is a full interval away.
    abilityOpenDoorChecker.UpdateTime();
    if (EnemyPointManager* points = EnemyPointManager::Instance())
        GetOpenableDoors(points->GetPointToPlayerRandom());
    // Runs with or without a point manager. A door within both spheres that opened in the first
    // scan gets no second copy, because it is no longer closed.
    GetOpenableDoors(transform().position());
}

void DokterAndesController::GetOpenableDoors(const Vector3& position) {
    PhysicsWorld::Of(engine()).OverlapSphere(position, abilityRange, doorResults_,
                                             static_cast<std::uint32_t>(doorMask));
    // OpenDoor is called while this list is being walked, so it must not start a door scan that
    // refills doorResults_.
    for (const Ref<Collider>& hit : doorResults_) {
        Collider* collider = hit.Get();
        InteractDoorBase* door = collider ? collider->GetComponent<InteractDoorBase>() : nullptr;
        if (door && door->IsDoorOpenable()) OpenDoor(*door);
    }
}

// First finds where the path towards the player breaks off, then looks for doors around that end.
// The first hit in scan order wins, not the nearest, and whether it can be opened is not asked.
// The result is the end of a path to that door, which may stop short of it.
Vector3 DokterAndesController::GetNearestPathToDoor(const Vector3& expectedLocation) {
    const Vector3 end = GetNearestPathPartial(expectedLocation);
    PhysicsWorld::Of(engine()).OverlapSphere(end, static_cast<float>(detectionRange), doorResults_,
                                             static_cast<std::uint32_t>(doorMask));
    for (const Ref<Collider>& hit : doorResults_) {
        Collider* collider = hit.Get();
        InteractDoorBase* door = collider ? collider->GetComponent<InteractDoorBase>() : nullptr;
        if (door) return GetNearestPathPartial(door->transform().position());
    }
    return expectedLocation;
}

}  // namespace nw::game
