#pragma once
// The volumes of a room event: RoomEventInitial starts the sequence; a RoomEventTrigger, spawned with
// each room, advances it once its base has armed it and its delay has passed.
#include "engine/core/Ref.h"
#include "game/core/TimeChecker.h"
#include "game/world/triggers/RoomEventBase.h"
#include "game/world/triggers/TriggerBoxBase.h"

namespace nw::game {

class RoomEventTrigger : public TriggerBoxOneTimeBase {
public:
    // Run-time: armed by the base that spawned it.
    TimeChecker triggerEventChecker;
    bool isTriggerSet = false;
    Ref<RoomEventBase> roomEventBase;

    void SetTrigger(Ref<RoomEventBase> base, float seconds);
    void Trigger(Collider& collider) override;
    void TriggerAction(Collider& collider) override;
};

class RoomEventInitial : public TriggerBoxOneTimeBase {
public:
    Ref<RoomEventBase> roomEventBase;

    void TriggerAction(Collider& collider) override;
};

}  // namespace nw::game
