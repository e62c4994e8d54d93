#pragma once
// A room whose contents change each time the player passes through it: each passage takes the next
// entry of roomEventDatas, clears roomEventParent, spawns the entry's objects there and, unless the
// entry ends the chain, a fresh room trigger armed after the entry's delay. An entry may do the swap
// behind a black fade.
//
//   roomEventInitial fires  -> NextEvent(): entry 0 (a room and its trigger)
//   that trigger fires      -> NextEvent(): entry 1 ...
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace nw::game {

struct RoomEventData {
    std::vector<TemplateRef> activeObjects;
    // A template carrying a RoomEventTrigger.
    TemplateRef roomEventTrigger;
    bool isTransition = false;
    bool isGenerateRoomTrigger = true;
    // Seconds after the swap before the new trigger may fire.
    float transitionSecondDelay = 0;
};

class RoomEventBase : public nw::Component {
public:
    // Configured.
    Ref<Transform> roomEventParent;
    std::vector<RoomEventData> roomEventDatas;

    // Run-time: the next entry.
    int index = 0;

    void NextEvent();
    void TransitionRoom(const RoomEventData& entry);
};

}  // namespace nw::game
