/*
 * Both volumes pass a contact on to the room's NextEvent. The initial one uses the inherited
 * one-time Trigger, while the spawned one replaces it to wait for arming and delay as well.
 */
#include "game/world/triggers/RoomEventTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace nw::game {

void RoomEventTrigger::SetTrigger(Ref<RoomEventBase> base, float seconds) {
    roomEventBase = base;
    triggerEventChecker = TimeChecker(seconds, true);
    isTriggerSet = true;
}

void RoomEventTrigger::Trigger(Collider& collider) {
    // A contact that comes too early uses nothing up; stay contacts ask again, so someone already
    // standing inside still fires it once the delay ends.
    if (isTriggered || !IsAllowed(collider) || !isTriggerSet || !triggerEventChecker.IsDurationEnd()) return;
    isTriggered = true;
    TriggerAction(collider);
    ApplyModifier();
    nw::Destroy(&gameObject());
}

void RoomEventTrigger::TriggerAction(Collider&) {
    if (RoomEventBase* base = roomEventBase.Get()) base->NextEvent();
}

void RoomEventInitial::TriggerAction(Collider&) {
    if (RoomEventBase* base = roomEventBase.Get()) base->NextEvent();
}

}  // namespace nw::game
