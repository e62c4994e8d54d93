#pragma once
// The patient: a glare-sensitive enemy that wears away over time and drags an infusion stand, which it
// swings as its weapon. The stand stands on the floor under its right hand while it walks, is taken in
// hand for an attack, and falls over when the patient dies. Each attack costs the patient health too;
// it fades in when it appears and dissolves when it dies.
//
//   "components": [{"type": "PasienController", "staffOnBaseTransform": "Hips/InfusionStand",
//                   "rightHand": "Hips/Spine/UpperArm.R/LowerArm.R/Hand.R", ...}]
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/enemies/base/GlareableTakeDamageOvertimeEnemyStateMachine.h"
#include "game/shared/contracts/MaterialList.h"

namespace nw {
class AudioSource;
class BoxCollider;
class GameObject;
class Transform;
}  // namespace nw

namespace nw::game {

class PasienAudioController;

class PasienController : public GlareableTakeDamageOvertimeEnemyStateMachine {
public:
    // Configured.
    // The stand's root; its child "Infuse" carries the stand's box collider.
    Ref<Transform> staffOnBaseTransform;
    // The trail shown while the stand is swung.
    Ref<GameObject> staffTrailObject;
    Ref<Transform> rightHand;
    Ref<PasienAudioController> pasienAudioController;
    AudioClipRef attackWindClip;
    AudioClipRef disolveClip;
    AudioClipRef tobatClip;

    // Fixed: what each of its attacks costs the patient, and what each stun costs it.
    static constexpr float takeDamageOveryAttackValue = 5;
    static constexpr float damageGlare = 5;
    // The fade-in when it appears.
    static constexpr float appearDissolveDuration = 0.5f;
    // How fast the let-go stand starts to tip over (radians a second).
    static constexpr float staffTipSpeed = 2.5f;

    // Run-time state.
    Ref<AudioSource> attackWindSource;
    Ref<AudioSource> disolveSource;
    Ref<AudioSource> tobatSource;
    Ref<Transform> staffTransform;
    Ref<BoxCollider> staffCollider;
    // The stand stands on the floor beside the patient (not in its hand).
    bool isSetStaffOnBase = true;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The stand in the right hand (true) or on the floor under it (false).
    void SetStaffParentOnHand(bool condition);

    // The dissolve: materials to the dissolve shader, and "_Dissolve" run over a time.

    using GlareableTakeDamageOvertimeEnemyStateMachine::UpdateMovement;
    // "Speed" 0 once arrived, else 1.
    void UpdateMovement() override;
    void InitializePatrol() override;
    void InitializeTargetDetected() override;
    void InitializeAttacking() override;
    void TargetHitAudio() override;
    void TransitionOutAttackingTarget() override;
    void InitializeGlare() override;
    void InitializeDying() override;
    void Dying() override;
};

}  // namespace nw::game
