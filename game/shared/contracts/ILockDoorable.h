#pragma once
// A lock that the player's key or the story opens. Both answer whether the lock is open afterwards;
// the story may pass no player.
#include "engine/core/Ref.h"

namespace nw::game {

class PlayerController;

class ILockDoorable {
public:
    virtual ~ILockDoorable() = default;

    virtual bool UseKey(Ref<PlayerController> playerController) = 0;
    virtual bool TryOpenLock(Ref<PlayerController> playerController) = 0;
};

}  // namespace nw::game
