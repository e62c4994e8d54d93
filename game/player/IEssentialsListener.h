#pragma once
// What the inventory tells the player when an essential item (the flashlight, the phone) is taken:
// re-check which of their buttons may work. The inventory finds the listener on its own object when
// it needs it, so it works with no wiring and with no listener at all.
namespace nw::game {

class IEssentialsListener {
public:
    virtual ~IEssentialsListener() = default;

    virtual void CheckEssentialsItemExisted() = 0;
};

}  // namespace nw::game
