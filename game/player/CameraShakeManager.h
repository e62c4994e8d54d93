#pragma once
// Shakes the player's camera shaker (per-scene manager): a hit's jolt, a sideways shake, a sway.
// Each start runs its own timed sequence on scaled time; several may run at once, each writing the
// shaker every frame until it ends and puts the shaker back at rest.
//
//   if (auto* shake = CameraShakeManager::Instance()) shake->StartShake(0.25f, 0.1f);
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "game/core/Singleton.h"

namespace nw::game {

class CameraShakeManager : public Singleton<CameraShakeManager> {
public:
    // Configured: the transform that is shaken (the player's camera shaker).
    Ref<Transform> cameraShaker;
    // The shaker's local position at rest, recorded on the first frame (or by a shake started before it).
    Vector3 originalPosition{0, 0, 0};

    void Start() override;
    void OnDisable() override;

    // Local position (rx, ry) x magnitude with rx, ry drawn from -1..1 each frame, for `duration` seconds.
    void StartShake(float duration, float magnitude);
    // The same along x only.
    void StartHorizontalShake(float duration, float magnitude);
    // Turns the shaker about its vertical axis by a draw from minimumY..maximumY each frame: one way for
    // the first half of `duration`, the other way after.
    void StartStruggle(float duration, float minimumY, float maximumY);

private:
    Sequence Shake(float duration, float magnitude);
    Sequence HorizontalShake(float duration, float magnitude);
    Sequence Struggle(float duration, float minimumY, float maximumY);
    void RecordRest();
    void BackToRest();

    bool restRecorded_ = false;
    int running_ = 0;  // sequences that have not yet put the shaker back
};

}  // namespace nw::game
