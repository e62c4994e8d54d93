// The nurse's choke: the player held in her hand until ten presses of "Struggle" free them or their
// health reaches the dying threshold; then the kill or the release.
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/nurse/SusterSiskaController.h"
#include "game/player/BloodUIManager.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerController.h"
#include "game/scenes/TransitionManager.h"

namespace nw::game {

void SusterSiskaController::SetChoke(bool condition) {
    if (Animator* a = animator.Get()) a->SetBool(chokeHash, condition);
}

// Builds a new handler on each call, but from the same object and method, so the one given to
// StopStruggle names the same receiver as the one given to StartStruggle.
InputHandler SusterSiskaController::StrugglePlayerCallback() {
    return InputHandler(this, &SusterSiskaController::StrugglePlayer);
}

void SusterSiskaController::StrugglePlayer() {
    PlayerController* player = target.Get();
    if (!player) return;
    ++strugglePoin;
    // Presses 1 to 9 move the struggle animation; the tenth is only counted, and
    // UpdateStruggleFromChoke acts on it.
    if (strugglePoin < maximumPoinToStruggle) player->SetAnimatorStruggle(static_cast<float>(strugglePoin));
}

void SusterSiskaController::InitializeChokeTarget() {
    enableGlare = false;
    // Her collider stays off for as long as she holds the player, so each way out of the choke has
    // to switch it on again: UpdateStruggleFromChoke does so for the release and
    // UpdateKillingTarget for the kill.
    if (Collider* own = characterController.Get()) own->SetEnabled(false);
    PlayerController* player = target.Get();
    if (!player) return;
    player->DisablePlayer();
    if (Transform* holder = player->cameraHolder.Get()) holder->SetParent(leftHandForCameraPlacement.Get());
    player->SmoothResetCameraHolder();
    if (MovementController* movement = player->movementController.Get()) movement->ResetCameraToFront();
    // Counting from now puts the first damage one second into the choke rather than on its first
    // frame.
    lastAttackingChokeTime = Time::time();
    // Cleared before the handler is registered: ten presses left over from an earlier choke would
    // free the player at once.
    strugglePoin = 0;
    player->StartStruggle(StrugglePlayerCallback());
    SetChoke(true);
}

void SusterSiskaController::UpdateStruggleFromChoke() {
    if (strugglePoin < maximumPoinToStruggle) return;
    if (Collider* own = characterController.Get()) own->SetEnabled(true);
    // Unregistered before the switch, so that later presses no longer reach strugglePoin.
    if (PlayerController* player = target.Get()) player->StopStruggle(StrugglePlayerCallback());
    SwitchState(susterSiskaReleaseTargetState);
}

void SusterSiskaController::ChokeTarget() {
    if (Time::time() - lastAttackingChokeTime < attackingChokeCooldown) return;
    // The stamp is the current time, not the time the tick was due, so ticks may drift but never
    // bunch up. A choke begun at 12 s with a late frame at 13.2 s does its next damage no earlier
    // than 14.2 s.
    lastAttackingChokeTime = Time::time();
    if (PlayerController* player = target.Get()) player->TakeDamage(damage);
}

// Does nothing until the player is dying, so it can be asked on every update of the choke.
void SusterSiskaController::IsKillingTarget() {
    PlayerController* player = target.Get();
    if (!player || !player->IsDying()) return;
    player->StopStruggle(StrugglePlayerCallback());
    SwitchState(susterSiskaKillingTargetState);
}

void SusterSiskaController::InitializeKillingTarget() {
    lastReleaseTargetAfterKillingTime = Time::time();
    if (Animator* a = animator.Get()) a->SetTrigger(killingHash);
}

void SusterSiskaController::UpdateKillingTarget() {
    if (Time::time() - lastReleaseTargetAfterKillingTime < releaseTargetAfterKillingCooldown) return;
    if (BloodUIManager* blood = BloodUIManager::Instance()) blood->AddBlood(BloodType::Dying);
    if (PlayerController* player = target.Get()) {
        // The camera goes back under the player before the fatal damage, so it no longer hangs
        // from her hand when they die.
        if (Transform* holder = player->cameraHolder.Get()) holder->SetParent(player->cameraShaker.Get());
        player->TakeDamage(kKillingDamage);
    }
    if (Collider* own = characterController.Get()) own->SetEnabled(true);
    SetChoke(false);
    SwitchState(waitingToPatrolState);
}

void SusterSiskaController::InitializeReleaseTarget() {
    lastTransitionReleaseTargetTime = Time::time();
    SetChoke(false);
    if (Animator* a = animator.Get()) a->SetBool(targetDetectedHash, false);
    PlayerController* player = target.Get();
    if (!player) return;
    if (Transform* holder = player->cameraHolder.Get()) holder->SetParent(player->cameraShaker.Get());
    // The steps below may run after this call has returned, so they hold a Ref to this player and
    // check it again, rather than reading target or keeping a raw pointer.
    Ref<PlayerController> released = player;
    auto middle = [released] {
        if (PlayerController* p = released.Get()) p->ResetCameraHolder();
    };
    auto end = [released] {
        if (PlayerController* p = released.Get()) p->EnablePlayer();
    };
    if (TransitionManager* transition = TransitionManager::Instance()) {
        transition->SetTransition(TransitionType::Black, middle, end);
    } else {
        // Without a cover the player is handed back at once rather than left held.
        middle();
        end();
    }
}

void SusterSiskaController::UpdateReleaseTarget() {
    if (Time::time() - lastTransitionReleaseTargetTime < transitionFromReleaseTargetToPatrol) return;
    // Patrol first, so that a teleport due now leaves her vanishing rather than patrolling meanwhile.
    SwitchState(patrolState);
    NextPatrolCoordinate();
}

}  // namespace nw::game
