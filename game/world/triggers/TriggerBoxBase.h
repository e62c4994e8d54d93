#pragma once
// Invisible box volumes that make something happen when an allowed collider is inside: the box
// collider on the same object is made a trigger at creation, and every enter and stay contact whose
// layer is in allowedLayerMask runs the kind's TriggerAction, then the modifier's lists.
//
//   plain      fires on every contact while something allowed stays inside
//   one-time   fires once, then destroys its own object (TriggerBoxOneTimeBase)
//   switch     stays in the scene; its kinds keep their own one-shot isTrigger (TriggerBoxSwitchBase)
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ITriggerListener.h"
#include "game/core/GameObjectsModifier.h"

namespace nw::game {

class TriggerBoxBase : public nw::Component, public nw::ITriggerListener {
public:
    // Configured.
    std::int32_t allowedLayerMask = 0;
    GameObjectsModifier gameObjectsModifier;

    // Found on the same object at creation.
    Ref<BoxCollider> boxCollider;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override { Trigger(other); }
    void OnTriggerStay(Collider& other) override { Trigger(other); }

    virtual void Trigger(Collider& collider);
    virtual void TriggerAction(Collider& collider) = 0;

    bool IsAllowed(const Collider& collider) const;
    void ApplyModifier();

protected:
    TriggerBoxBase() = default;
};

class TriggerBoxOneTimeBase : public TriggerBoxBase {
public:
    bool isTriggered = false;

    void Trigger(Collider& collider) override;
};

class TriggerBoxSwitchBase : public TriggerBoxBase {
public:
    bool isTrigger = false;
};

}  // namespace nw::game
