/*
 * Watches the owner's world rotation and spawns an object once it comes close to a recorded one.
 * Awake has the derived class record the angles and the spawn offset, Start fetches the parent,
 * and Update compares each frame until Fire removes the component.
 */
#include "game/player/LookAtTrigger.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameplayManager.h"

namespace nw::game {

float LookAtTrigger::DeltaAngle(float current, float target) {
    // From 350 to 10 the remainder is -340, which becomes 20.
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta <= -180) delta += 360;
    return delta;
}

void LookAtTrigger::Awake() { SetRotationTrigger(); }

void LookAtTrigger::Start() {
    if (const GameplayManager* gameplay = GameplayManager::Instance()) mainScene = gameplay->mainScene;
}

void LookAtTrigger::Update() {
    const Vector3 current = transform().eulerAngles();
    const Vector3 delta(DeltaAngle(current.x, triggerAngles.x), DeltaAngle(current.y, triggerAngles.y),
                        DeltaAngle(current.z, triggerAngles.z));
    // The comparison is strict, so the default tolerance of 0 does not fire.
    if (glm::length(delta) < tolerance) Fire();
}

void LookAtTrigger::Fire() {
    if (triggerObject) {
        const Vector3 owner = transform().position();
        GameObject& scare =
            Instantiate(*triggerObject, mainScene.Get(), owner + directionPosition, math::Identity());
        scare.transform().LookAt(owner);
    } else {
        Log::Warning(DebugName() + ": fired with nothing to spawn");
    }
    Destroy(this);
}

void LookAtFrontTrigger::SetRotationTrigger() {
    triggerAngles = transform().eulerAngles();
    directionPosition = transform().forward();
}

void LookAtBackTrigger::SetRotationTrigger() {
    triggerAngles = transform().eulerAngles();
    // May pass 360, which DeltaAngle folds back: 450 against a current 90 differs by 0.
    triggerAngles.y += 180;
    directionPosition = -transform().forward();
}

}  // namespace nw::game
