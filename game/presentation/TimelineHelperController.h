#pragma once
// Scene-changing steps for timeline signals: the end of the intro, the lift ride and the end of an
// ending cutscene.
#include "engine/core/Component.h"

namespace nw::game {

class TimelineHelperController : public nw::Component {
public:
    // Loading screen to the first floor.
    void TranstionToFloor1Scene();
    // Black to the second floor, carrying the run's player.
    void InteractTriggerLiftTransitionAction();
    // The run is over: its persistent managers go, it can no longer be continued, and the prescription
    // screen loads behind a black cover.
    void EndEnding();
};

}  // namespace nw::game
