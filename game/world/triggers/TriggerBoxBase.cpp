/*
 * Turns contacts into actions: a layer check first, then the kind's TriggerAction, then the object
 * lists. Derived kinds that override Awake need to call this one, which makes the box a trigger.
 */
#include "game/world/triggers/TriggerBoxBase.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/TransformHelper.h"

namespace nw::game {

void TriggerBoxBase::Awake() {
    boxCollider = GetComponent<BoxCollider>();
    if (BoxCollider* box = boxCollider.Get())
        box->SetIsTrigger(true);
    else
        Log::Warning(DebugName() + ": no box collider, so nothing can enter it");
    gameObjectsModifier.SetIfDisableOnAwake();
}

bool TriggerBoxBase::IsAllowed(const Collider& collider) const {
    return TransformHelper::CompareLayermaskWithLayerIndex(allowedLayerMask, collider.gameObject().layer());
}

void TriggerBoxBase::ApplyModifier() {
    gameObjectsModifier.EnableGameObjects();
    gameObjectsModifier.DisableGameObjects();
}

void TriggerBoxBase::Trigger(Collider& collider) {
    if (!IsAllowed(collider)) return;
    TriggerAction(collider);
    ApplyModifier();
}

void TriggerBoxOneTimeBase::Trigger(Collider& collider) {
    if (isTriggered || !IsAllowed(collider)) return;
    // Set before the action runs, so a further contact that arrives before the object is gone is
    // turned away.
    isTriggered = true;
    TriggerAction(collider);
    ApplyModifier();
    nw::Destroy(&gameObject());
}

}  // namespace nw::game
