/*
 * Steps a room through its list of entries, replacing the children of one parent at each step.
 * NextEvent picks the entry at index and either swaps at once or hands the swap to the transition
 * manager; TransitionRoom does the swap and arms the next trigger with this room. That trigger
 * later calls NextEvent again, which closes the loop.
 */
#include "game/world/triggers/RoomEventBase.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/TransformHelper.h"
#include "game/scenes/TransitionManager.h"
#include "game/world/triggers/RoomEventTrigger.h"

namespace nw::game {

// A passage beyond the last entry is a content mistake; it changes nothing.
void RoomEventBase::NextEvent() {
    // With three entries index runs 0, 1, 2; a fourth passage finds 3, warns and leaves it at 3.
    if (index < 0 || index >= static_cast<int>(roomEventDatas.size())) {
        Log::Warning(DebugName() + ": no room event " + std::to_string(index) + " (there are " +
                     std::to_string(roomEventDatas.size()) + ")");
        return;
    }
    // Copied because the fade's callback may run after this call has returned.
    const RoomEventData entry = roomEventDatas[static_cast<std::size_t>(index)];
    TransitionManager* transitions = entry.isTransition ? TransitionManager::Instance() : nullptr;
    if (transitions) {
        Ref<RoomEventBase> self(*this);
        transitions->SetTransition(TransitionType::Black,
                                   [self, entry] {
                                       if (RoomEventBase* room = self.Get()) room->TransitionRoom(entry);
                                   },
                                   {});
    } else {
        if (entry.isTransition)
            Log::Warning(DebugName() + ": no transition manager; the room changes at once");
        TransitionRoom(entry);
    }
    // Advances as soon as the fade is requested, not when the swap happens, so another passage
    // meanwhile takes the following entry.
    ++index;
}

void RoomEventBase::TransitionRoom(const RoomEventData& entry) {
    Transform* parent = roomEventParent.Get();
    if (!parent) {
        Log::Warning(DebugName() + ": no room parent");
        return;
    }
    // Clearing has to come first, since the new objects and the new trigger go under this same
    // parent.
    TransformHelper::DestroyChilds(*parent);
    for (const TemplateRef& object : entry.activeObjects)
        if (object) nw::Instantiate(*object, parent).SetActive(true);
    if (!entry.isGenerateRoomTrigger) return;
    if (!entry.roomEventTrigger) {
        Log::Warning(DebugName() + ": the room event has no trigger template");
        return;
    }
    GameObject& copy = nw::Instantiate(*entry.roomEventTrigger, parent);
    // Until SetTrigger is called the spawned trigger ignores every contact, so a copy without the
    // component leaves the chain with no way on from this room.
    if (RoomEventTrigger* trigger = copy.GetComponentInChildren<RoomEventTrigger>(true))
        trigger->SetTrigger(*this, entry.transitionSecondDelay);
    else
        Log::Warning(DebugName() + ": " + copy.name() + " carries no RoomEventTrigger");
}

}  // namespace nw::game
