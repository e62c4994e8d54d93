#pragma once
// The laboratory's mixing: it takes a dropped chemical bottle and mixes it for mixingDuration seconds,
// one bottle at a time.
#include "engine/core/Ref.h"

namespace nw::game {

class InteractPickupChemicalBase;

class IMixingChemicalValidator {
public:
    virtual ~IMixingChemicalValidator() = default;
    // Seconds one mixing takes.
    virtual float MixingDuration() const = 0;
    virtual void Validate(Ref<InteractPickupChemicalBase> bottle) = 0;
};

}  // namespace nw::game
