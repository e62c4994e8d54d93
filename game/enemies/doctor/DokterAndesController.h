#pragma once
// The doctor: a pursuer no light stops. He patrols and sees like the generic enemy, but he opens
// doors: every openable door he brushes against swings open, and every 30 seconds he forces open every
// openable door around the player and around himself at once, a copy of him standing in each doorway
// for 1.7 s. When the player is out of reach he heads for a door near the end of his path instead, and
// he keeps following the player while he swings.
//
//   {"type": "DokterAndesController", "dokterCloneObject": "templates/enemies/doctor-clone.json",
//    "forceOpenDoorChecker": {"duration": 2}, ...}
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "game/core/TimeChecker.h"
#include "game/enemies/base/EnemyStateMachine.h"
#include "game/enemies/doctor/DokterAndesBaseState.h"

namespace nw::game {

class DokterAndesController : public EnemyStateMachine {
public:
    // Seconds between two forced openings, and the reach of each around its centre (metres).
    static constexpr float defaultAbilityTime = 30;
    static constexpr float abilityRange = 15;
    // How long a door he opened stays open before anyone may close it, and how long his copy stands
    // in its doorway.
    static constexpr float kOpenDoorDuration = 1.7f;

    // Configured: the copy shown in a doorway he opened.
    TemplateRef dokterCloneObject;

    DokterAndesTargetDetectedState dokterAndesTargetDetectedState;
    // Starts at the game's start, so the first forced opening comes once the game time reaches 30 s.
    TimeChecker abilityOpenDoorChecker{defaultAbilityTime};

    void Awake() override;
    void Update() override;
    void TargetFound(ITargetable& targetable) override;
    void UpdateTargetDetected() override;
    void UpdateAttacking() override;
    void OpenDoor(InteractDoorBase& door) override;

    // When the interval is over: every openable door around the player, then around himself.
    void AbilityForceOpenArounds();
    // Opens every openable door within abilityRange of `position`.
    void GetOpenableDoors(const Vector3& position);
    // The chase goal while the player cannot be reached: the end of his path towards the first door
    // within detectionRange of where his path ends; `expectedLocation` when there is none.
    Vector3 GetNearestPathToDoor(const Vector3& expectedLocation);

private:
    // The door scans' own results, apart from the chase scan's that may be walked meanwhile.
    std::vector<Ref<Collider>> doorResults_;
};

}  // namespace nw::game
