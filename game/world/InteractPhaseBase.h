#pragma once
// The phases of a pick-up prop, one small object each, forwarding to the prop:
//
//   prop.SwitchPhase(*prop.interactPickedPhase);  // pickupPhase = Picked, then prop.InitializePickupPhase()
//
// InteractCompletedPhase stands for Unpickable, which the story sets on the prop directly.
#include "engine/core/Ref.h"
#include "game/shared/ItemEnums.h"

namespace nw::game {

class InteractPickupBase;

class InteractPhaseBase {
public:
    explicit InteractPhaseBase(Ref<InteractPickupBase> pickup) : interactPickupBase(pickup) {}
    virtual ~InteractPhaseBase() = default;
    InteractPhaseBase(const InteractPhaseBase&) = delete;
    InteractPhaseBase& operator=(const InteractPhaseBase&) = delete;

    // The prop's entry work for this phase.
    virtual void Initialize() = 0;
    virtual PickupPhase GetPickupPhase() const = 0;
    // Writes this phase into the prop's pickupPhase, then runs Initialize.
    virtual void InitializePhase();

    Ref<InteractPickupBase> interactPickupBase;
};

class InteractInitializePhase final : public InteractPhaseBase {
public:
    using InteractPhaseBase::InteractPhaseBase;
    void Initialize() override;
    PickupPhase GetPickupPhase() const override { return PickupPhase::Initial; }
};

class InteractDropedPhase final : public InteractPhaseBase {
public:
    using InteractPhaseBase::InteractPhaseBase;
    void Initialize() override;
    PickupPhase GetPickupPhase() const override { return PickupPhase::Droped; }
};

class InteractPickedPhase final : public InteractPhaseBase {
public:
    using InteractPhaseBase::InteractPhaseBase;
    void Initialize() override;
    PickupPhase GetPickupPhase() const override { return PickupPhase::Picked; }
};

class InteractCompletedPhase final : public InteractPhaseBase {
public:
    using InteractPhaseBase::InteractPhaseBase;
    void Initialize() override {}
    PickupPhase GetPickupPhase() const override { return PickupPhase::Unpickable; }
};

}  // namespace nw::game
