/*
 * Drags a stand along the floor, swings it in attacks and lets it topple at death, while attacks
 * and glares drain the patient's own health. SetStaffParentOnHand is the one switch between the
 * two holds: it reparents the stand and sets isSetStaffOnBase, which Update reads to decide
 * whether to keep the stand under the hand. Awake looks up the stand's collider, which
 * InitializeDying later copies, and Start creates the sounds the attack and death steps play.
 */
#include "game/enemies/patient/PasienController.h"

#include <utility>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/base/EnemyAudioController.h"
#include "game/enemies/base/EnemyDissolve.h"
#include "game/presentation/AudioExtendedManager.h"

namespace nw::game {

namespace {

// The sources are unset until Start has run, and stay so without an AudioExtendedManager; an empty
// one is skipped.
void Play(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.Get()) s->Play();
}

void Stop(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.Get()) s->Stop();
}

}  // namespace

void PasienController::Awake() {
    GlareableTakeDamageOvertimeEnemyStateMachine::Awake();
    ApplyDisolved();
    if (Transform* base = staffOnBaseTransform.Get()) {
        // Without a child of this name staffCollider stays empty, and InitializeDying leaves the
        // new box at its default shape.
        staffTransform = base->Find("Infuse");
        if (Transform* staff = staffTransform.Get())
            staffCollider = staff->gameObject().GetComponent<BoxCollider>();
    }
}

void PasienController::Start() {
    GlareableTakeDamageOvertimeEnemyStateMachine::Start();
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance()) {
        attackWindSource = &audio->AddAudio3D(gameObject(), attackWindClip);
        disolveSource = &audio->AddAudio3D(gameObject(), disolveClip);
        tobatSource = &audio->AddAudio3D(gameObject(), tobatClip);
    }
    StartSequence(StartDissolve(1, 0, appearDissolveDuration));
}

void PasienController::Update() {
    GlareableTakeDamageOvertimeEnemyStateMachine::Update();
    // InitializeDying puts the stand back on the floor, which sets isSetStaffOnBase, so hasDead is
    // what stops this method from pinning the falling stand under the hand.
    if (hasDead || !isSetStaffOnBase) return;
    Transform* staff = staffOnBaseTransform.Get();
    const Transform* hand = rightHand.Get();
    if (!staff || !hand) return;
    // Standing on the floor right under the hand that drags it.
    const Vector3 handPosition = hand->position();
    // A hand at (2, 1.3, 5) on a patient whose root is at height 0 puts the stand at (2, 0, 5).
    staff->SetPosition(Vector3(handPosition.x, transform().position().y, handPosition.z));
}

void PasienController::SetStaffParentOnHand(bool condition) {
    isSetStaffOnBase = !condition;
    Transform* staff = staffOnBaseTransform.Get();
    if (!staff) return;
    staff->SetParent(condition ? rightHand.Get() : body.Get());
    if (GameObject* trail = staffTrailObject.Get()) trail->SetActive(condition);
    // Reset after the reparenting, since local values are relative to the new parent. The position
    // is left out because Update sets it every frame.
    if (!condition) {
        staff->SetLocalScale(Vector3(1));
        staff->SetLocalRotation(Quaternion(1, 0, 0, 0));
    }
}

void PasienController::UpdateMovement() { UpdateMovement(IsAgentArrive() ? 0.f : 1.f); }

void PasienController::InitializePatrol() {
    GlareableTakeDamageOvertimeEnemyStateMachine::InitializePatrol();
    SetStaffParentOnHand(false);
}

void PasienController::InitializeTargetDetected() {
    GlareableTakeDamageOvertimeEnemyStateMachine::InitializeTargetDetected();
    SetStaffParentOnHand(false);
}

void PasienController::InitializeAttacking() {
    GlareableTakeDamageOvertimeEnemyStateMachine::InitializeAttacking();
    Play(attackWindSource);
    if (PasienAudioController* audio = pasienAudioController.Get()) Stop(audio->draggingSource);
    SetStaffParentOnHand(true);
}

void PasienController::TargetHitAudio() {
    GlareableTakeDamageOvertimeEnemyStateMachine::TargetHitAudio();
    Stop(attackWindSource);
}

// The cost of the blow is paid before the base class chooses the next state. TakeDamage may itself
// have entered dyingState, and switching again would start the dying twice.
void PasienController::TransitionOutAttackingTarget() {
    TakeDamage(takeDamageOveryAttackValue);
    if (currentState() == &dyingState) return;
    // Worn out by its own blow: it dies whether or not its health otherwise kills it.
    if (health <= 0) {
        SwitchState(dyingState);
        return;
    }
    GlareableTakeDamageOvertimeEnemyStateMachine::TransitionOutAttackingTarget();
}

void PasienController::InitializeGlare() {
    GlareableTakeDamageOvertimeEnemyStateMachine::InitializeGlare();
    TakeDamage(damageGlare);
}

void PasienController::InitializeDying() {
    GlareableTakeDamageOvertimeEnemyStateMachine::InitializeDying();
    SetStaffParentOnHand(false);
    Transform* staff = staffOnBaseTransform.Get();
    if (!staff) return;
    // The stand falls over: a body of its own, shaped and placed as the collider it carried (which may
    // sit on the child away from the stand's root), and that collider gives way to it.
    auto& fallen = staff->gameObject().AddComponent<BoxCollider>();
    if (BoxCollider* carried = staffCollider.Get()) {
        const Transform& infuse = carried->transform();
        // The centre goes from the child's space to world space and then into the stand's, because
        // the new box sits on the root.
        fallen.SetCenter(staff->InverseTransformPoint(infuse.TransformPoint(carried->center())));
        // Only the child's own scale is applied, as the root's scale already acts on the new box.
        // A size of (1, 2, 1) at scale 0.5 becomes (0.5, 1, 0.5).
        fallen.SetSize(carried->size() * infuse.localScale());
        carried->SetEnabled(false);
    }
    // Standing on its flat foot it would stay up: it is let go tipping away from the patient.
    auto& rigidbody = staff->gameObject().AddComponent<Rigidbody>();
    Vector3 away = staff->position() - transform().position();
    away.y = 0;
    // A stand level with the patient's own axis gives no direction, and normalizing a zero vector
    // would yield NaN.
    if (glm::length(away) < 1e-3f) away = transform().right();
    // The axis is up crossed with the outward direction: for away = (1, 0, 0) it is (0, 0, -1),
    // and turning about that moves the top towards +x, away from the patient.
    rigidbody.SetAngularVelocity(glm::normalize(glm::cross(Vector3(0, 1, 0), away)) * staffTipSpeed);
}

void PasienController::Dying() {
    // The machine is parked first so that no state acts during the dissolve; the body is disposed
    // of only when the dissolve has finished.
    SwitchState(nullState);
    Play(disolveSource);
    Play(tobatSource);
    StartSequence(StartDissolve([this] { DisposeBody(); }, 0, 1));
}

}  // namespace nw::game
