#pragma once
// A door that a trigger volume locks behind the player or unlocks again: with true it is locked (and
// slams shut if it was open), with false unlocked but still closed.
namespace nw::game {

class ITriggerBoxLockableDoor {
public:
    virtual ~ITriggerBoxLockableDoor() = default;
    virtual void LockDoor(bool condition) = 0;
};

}  // namespace nw::game
