#pragma once
// A weighing scale: while something allowed touches its volume it sums the weight of every pick-up
// prop lying on it (a box cast upward from the volume) and shows "{0} kg". A new total shows at once;
// an unchanged one again every defaultSameMassDuration seconds. Carried props have no collider, so
// they are not weighed.
#include <string>

#include "game/core/TimeChecker.h"
#include "game/world/triggers/TriggerBoxBase.h"

namespace nw::game {

class TriggerBoxScales : public TriggerBoxBase {
public:
    // Configured.
    float castDistance = 1;
    float boxWidth = 1;
    float defaultSameMassDuration = 5.5f;

    // Run-time: the total shown last and the wait before showing it again.
    float lastWeight = 0;
    TimeChecker sameMassChecker;

    void Awake() override;
    void TriggerAction(Collider& collider) override;

    // The sum of the weights of the props on the scale now.
    float Weigh() const;
    // "2.5 kg", the number written as briefly as it reads back.
    static std::string WeightText(float weight);
};

}  // namespace nw::game
