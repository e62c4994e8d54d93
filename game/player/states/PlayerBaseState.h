#pragma once
// The player's state objects. Each forwards its entry, per-frame step and exit to its PlayerController,
// which owns one of each and switches between them (PlayerController::SwitchState).
#include "engine/core/Ref.h"

namespace nw::game {

class PlayerController;

class PlayerBaseState {
public:
    explicit PlayerBaseState(Ref<PlayerController> owner) : playerController(owner) {}
    virtual ~PlayerBaseState() = default;

    virtual void InitializeState() = 0;
    virtual void UpdateState() = 0;
    virtual void SwitchingState() = 0;

protected:
    Ref<PlayerController> playerController;
};

// Free control: walking, aiming, taking and using items.
class ControlState final : public PlayerBaseState {
public:
    using PlayerBaseState::PlayerBaseState;
    void InitializeState() override;
    void UpdateState() override;
    void SwitchingState() override;
};

// Handed over to a cutscene, a hiding place or an enemy.
class DisableState final : public PlayerBaseState {
public:
    using PlayerBaseState::PlayerBaseState;
    void InitializeState() override;
    void UpdateState() override {}
    void SwitchingState() override {}
};

// Hurt: limping, hands empty.
class InjuredState final : public PlayerBaseState {
public:
    using PlayerBaseState::PlayerBaseState;
    void InitializeState() override;
    void UpdateState() override {}
    void SwitchingState() override {}
};

// Carrying a prop along the view.
class PickupState final : public PlayerBaseState {
public:
    using PlayerBaseState::PlayerBaseState;
    void InitializeState() override;
    void UpdateState() override;
    void SwitchingState() override;
};

// Examining an object up close with the game paused.
class InspectState final : public PlayerBaseState {
public:
    using PlayerBaseState::PlayerBaseState;
    void InitializeState() override;
    void UpdateState() override;
    void SwitchingState() override;
};

// Dead: the camera falls and the dead ending follows.
class DeadState final : public PlayerBaseState {
public:
    using PlayerBaseState::PlayerBaseState;
    void InitializeState() override;
    void UpdateState() override {}
    void SwitchingState() override {}
};

}  // namespace nw::game
