#pragma once
// The flashlight's states. Each forwards its entry and per-frame steps to its owner; switching runs
// only the new state's entry (there is no exit step).
#include "engine/core/Ref.h"

namespace nw::game {

class FlashlightController;

class FlashlightBaseState {
public:
    explicit FlashlightBaseState(FlashlightController& owner) : flashlightController(&owner) {}
    virtual ~FlashlightBaseState() = default;

    virtual void InitializeState(bool isEnablePlayAudio) = 0;
    virtual void UpdateState() = 0;

protected:
    Ref<FlashlightController> flashlightController;
};

// The beam is off; a nearly empty battery recovers a little.
class FlashlightOffState final : public FlashlightBaseState {
public:
    using FlashlightBaseState::FlashlightBaseState;
    void InitializeState(bool isEnablePlayAudio) override;
    void UpdateState() override;
};

// The beam is on: it drains, flickers when low and glares.
class FlashlightOnState final : public FlashlightBaseState {
public:
    using FlashlightBaseState::FlashlightBaseState;
    void InitializeState(bool isEnablePlayAudio) override;
    void UpdateState() override;
};

}  // namespace nw::game
