#pragma once
// The nurse. She does not walk her patrol: she vanishes and reappears at patrol points, and when the
// player is within 9 m she may reappear right in front of them with a jumpscare (at most once every
// 10 s). Noticing the player by distance, she stops and screams, runs at them, lunges, and on contact
// chokes them in her left hand: ten presses of "Struggle" break free, otherwise she kills the player
// once their health has fallen to the dying threshold. Light only stuns her; it never hurts her.
//
//   {"type": "SusterSiskaController", "leftHandForCameraPlacement":
//   "Hips/Spine/UpperArm.L/LowerArm.L/Hand.L",
//    "susterSiskaAudioController": ".:SusterSiskaAudioController", "stuckFillChecker": {"fillRequired": 3}}
//
// The definitions are split by seam: SusterSiskaController.cpp (creation, patrol and teleports, the
// scream, the chase and the lunge) and SusterSiskaControllerChoke.cpp (the choke, kill and release).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/input/InputHandler.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/FillChecker.h"
#include "game/core/TimeChecker.h"
#include "game/enemies/base/GlareableEnemyStateMachine.h"
#include "game/enemies/nurse/SusterSiskaBaseState.h"
#include "game/shared/contracts/MaterialList.h"

namespace nw::game {

class SusterSiskaAudioController;

class SusterSiskaController : public GlareableEnemyStateMachine {
public:
    // Radius in which she looks for the player when she teleports (metres).
    static constexpr int SuspectRange = 9;
    // Distance below which the lunge becomes a choke.
    static constexpr float attackingChokeRange = 1;
    // Length of the scream before the chase.
    static constexpr float prepareTargetDetectedStateDuration = 3.5f;
    // Interval between two damage ticks of a choke, and the damage of each.
    static constexpr float attackingChokeCooldown = 1;
    static constexpr float damage = 5;
    // Presses of "Struggle" that free the player.
    static constexpr int maximumPoinToStruggle = 10;
    // From the kill animation to the player's death.
    static constexpr float releaseTargetAfterKillingCooldown = 1.11f;
    // From letting go of the player to patrolling again.
    static constexpr float transitionFromReleaseTargetToPatrol = 1;
    // Length of each vanish and reappear dissolve.
    static constexpr float defaultTeleportTimeDuration = 0.5f;
    // Cooldown of the teleport in front of the player.
    static constexpr float susterAbilityDuration = 10;
    // The kill's damage: far beyond any health.
    static constexpr float kKillingDamage = 9999;

    // ---- Configured ------------------------------------------------------------------------
    // The transform in her left hand that holds the player's camera during a choke.
    Ref<Transform> leftHandForCameraPlacement;
    Ref<SusterSiskaAudioController> susterSiskaAudioController;
    // Seconds her path may stay partial, in the chase and the lunge, before she teleports to the player.
    FillChecker stuckFillChecker;
    std::string dissolveShader = shader::kDissolveShader;

    // ---- Run time --------------------------------------------------------------------------
    int targetDetectedHash = 0;
    int prepareChokeHash = 0;
    int failedChokeHash = 0;
    int chokeHash = 0;
    int killingHash = 0;
    // Presses counted during the current choke.
    int strugglePoin = 0;

    SusterSiskaPrepareTargetLockedState susterSiskaPrepareTargetLockedState;
    SusterSiskaPrepareToChokeState susterSiskaPrepareToChokeState;
    SusterSiskaChokeTargetState susterSiskaChokeTargetState;
    SusterSiskaKillingTargetState susterSiskaKillingTargetState;
    SusterSiskaReleaseTargetState susterSiskaReleaseTargetState;

    double lastPrepareTargetDetectedTime = 0;
    double lastAttackingChokeTime = 0;
    double lastReleaseTargetAfterKillingTime = 0;
    double lastTransitionReleaseTargetTime = 0;
    // Ready at first; rests for susterAbilityDuration after each teleport in front of the player.
    TimeChecker susterAbilityChecker;

    std::vector<Ref<Renderer>> renderers;
    MaterialList dissolveMaterialOnInstances;

    // ---- The machine's operations she changes ---------------------------------------------------
    void Awake() override;
    void TargetFound(ITargetable& targetable) override;
    void InitializePatrol() override;
    void UpdatePatrol() override;
    void UpdateMovementAndCheckTarget() override;
    // Her teleport step.
    void NextPatrolCoordinate() override;
    void UpdateTargetDetected() override;
    void InitializeWaitingToPatrolState() override;
    // Whether the choke has brought the player to the dying threshold: then the kill.
    virtual void IsKillingTarget();

    // ---- Her own steps, which her states forward to ------------------------------------------
    // Enters the scream at once, without leaving the current state (for scene content).
    void SwitchStateToTargetLocked();
    void InitializePrepareTargetDetected();
    bool IsPrepareTargetDetectedOver() const;
    void InitializePrepareToChoke();
    void UpdatePrepareToChoke();
    // While her path is partial: after stuckFillChecker's seconds, a teleport to the player.
    void StuckChecker();
    void InitializeChokeTarget();
    void UpdateStruggleFromChoke();
    void ChokeTarget();
    void InitializeKillingTarget();
    void UpdateKillingTarget();
    void InitializeReleaseTarget();
    void UpdateReleaseTarget();

    // A press of "Struggle" during a choke, and the handler that relays the presses to it.
    void StrugglePlayer();
    InputHandler StrugglePlayerCallback();

    // The dissolve over defaultTeleportTimeDuration, then `callback`.
    void StartDissolve(std::function<void()> callback, float from, float to);

private:
    // After the vanish: warp to the chosen point, reappear, patrol.
    void Teleport(bool suspect);
    void SetChoke(bool condition);
    // The chase and lunge scan (targetDetectedRange, the player mask, chase speed): the index in
    // overlapResults_ of the first targetable player, or its size when there is none.
    std::size_t ScanForPlayer();
    // The player at that index and its distance from her.
    PlayerController* ScannedPlayer(std::size_t index, float& distance) const;
};

}  // namespace nw::game
