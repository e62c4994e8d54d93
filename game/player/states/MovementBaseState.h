#pragma once
// The movement controller's states. Each forwards its entry, per-frame and exit steps to its owner;
// the owner switches them (old exit, new entry, then current).
#include "engine/core/Ref.h"

namespace nw::game {

class MovementController;

class MovementBaseState {
public:
    explicit MovementBaseState(MovementController& owner) : movementController(&owner) {}
    virtual ~MovementBaseState() = default;

    virtual void InitializeState() = 0;
    virtual void UpdateState() = 0;
    virtual void SwitchingState() = 0;

protected:
    Ref<MovementController> movementController;
};

// Walking, running and looking.
class MovementEnableState final : public MovementBaseState {
public:
    using MovementBaseState::MovementBaseState;
    void InitializeState() override;
    void UpdateState() override;
    void SwitchingState() override {}
};

// Standing still, regaining stamina.
class MovementDisableState final : public MovementBaseState {
public:
    using MovementBaseState::MovementBaseState;
    void InitializeState() override;
    void UpdateState() override;
    void SwitchingState() override {}
};

// Limping: slow, no running, stamina frozen.
class MovementInjuredState final : public MovementBaseState {
public:
    using MovementBaseState::MovementBaseState;
    void InitializeState() override;
    void UpdateState() override;
    void SwitchingState() override;
};

}  // namespace nw::game
