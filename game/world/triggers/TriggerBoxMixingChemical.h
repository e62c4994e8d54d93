#pragma once
// The laboratory's mixing spot: a chemical bottle put down inside it goes to the laboratory, at most
// one per the laboratory's mixing duration, so one mixing runs at a time. Bottles still carried or
// never carried are not taken.
#include "engine/core/Ref.h"
#include "game/core/TimeChecker.h"
#include "game/world/triggers/IMixingChemicalValidator.h"
#include "game/world/triggers/TriggerBoxBase.h"

namespace nw::game {

class TriggerBoxMixingChemical : public TriggerBoxBase {
public:
    // Configured.
    Ref<IMixingChemicalValidator> insideLaboratoryFlagObject;

    // Run-time: the laboratory's mixing duration, taken at creation; the first bottle is taken at once.
    TimeChecker mixingChecker;

    void Awake() override;
    void TriggerAction(Collider& collider) override;
};

}  // namespace nw::game
