#pragma once
// The nurse of the story's flight from her: she starts hunting at once where the story placed her (a
// scream, then the chase), needs five seconds of light to be stunned, and kills whoever she catches
// without a struggle, 1.11 s after the catch.
#include "game/enemies/nurse/SusterSiskaController.h"

namespace nw::game {

class SusterSiskaAngryController : public SusterSiskaController {
public:
    void Start() override;
    void FirstState() override;
    void IsKillingTarget() override;
    float glareRequireDuration() const override { return 5; }
};

}  // namespace nw::game
