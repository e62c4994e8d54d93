#pragma once
// A door the story keeps locked until a step it names. This first slice is the part the story
// spine calls: the gameplay manager collects these doors when a scene starts, and every story switch
// hands each its new step through ResetDoor, which it records. Locking, unlocking and opening come
// with the door family in the world issue.
#include "game/shared/StoryEnums.h"
#include "game/world/InteractDoorBase.h"

namespace nw::game {

class InteractLockableDoorUsingFlagController : public InteractDoorBase {
public:
    void Interact(Ref<PlayerController>) override {}
    bool TouchInteract() override { return false; }

    // The story moved to `memoFlag`.
    virtual void ResetDoor(MemoFlag memoFlag) {
        lastResetFlag_ = memoFlag;
        ++resetCount_;
    }

    MemoFlag lastResetFlag() const { return lastResetFlag_; }
    int resetCount() const { return resetCount_; }

private:
    MemoFlag lastResetFlag_ = MemoFlag::WakeUpAndOpenUGDDoor;
    int resetCount_ = 0;
};

}  // namespace nw::game
