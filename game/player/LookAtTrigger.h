#pragma once
// A scare that waits for the owner to look a certain way: at creation the trigger records an
// orientation (SetRotationTrigger), and on the first frame the owner's world rotation comes within
// `tolerance` degrees of it, a copy of `triggerObject` is spawned at the owner's position plus
// `directionPosition`, turned to look at the owner, under the scene root; then the trigger removes
// itself. Added to the player at run time:
//
//   auto& trigger = player.gameObject().AddComponent<LookAtBackTrigger>();  // records the facing now
//   trigger.tolerance = 50;
//   trigger.triggerObject = spawnObject;
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace nw::game {

class LookAtTrigger : public nw::Component {
public:
    // Degrees: how near the owner's orientation must come (the length of the per-axis differences).
    float tolerance = 0;
    TemplateRef triggerObject;
    // Where the spawn goes, relative to the owner's position.
    Vector3 directionPosition{0, 0, 0};
    // Euler angles in degrees of the orientation that fires.
    Vector3 triggerAngles{0, 0, 0};
    // The parent of the spawn: the gameplay manager's scene root, taken on the first frame.
    Ref<Transform> mainScene;

    // Records the orientation that fires and where the spawn goes; run at creation.
    virtual void SetRotationTrigger() = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The shortest signed difference target - current of two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);

private:
    void Fire();
};

// Fires when the owner faces as it did when the trigger was made; the spawn goes in front of it.
class LookAtFrontTrigger : public LookAtTrigger {
public:
    void SetRotationTrigger() override;
};

// Fires when the owner has turned round; the spawn goes where its back was when the trigger was made.
class LookAtBackTrigger : public LookAtTrigger {
public:
    void SetRotationTrigger() override;
};

}  // namespace nw::game
