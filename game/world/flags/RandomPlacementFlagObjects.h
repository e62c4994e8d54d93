#pragma once
// Steps whose item is placed at one of several points, drawn afresh each time the step starts: the
// filing cabinet's key at the reception, the screwdriver for the lift's panel.
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "game/world/flags/FlagObjectBase.h"
#include "game/world/flags/PointLocation.h"

namespace nw::game {

class OnReceptionistFlagObject : public FlagObjectBase {
public:
    std::vector<PointLocation> pointLocations;
    TemplateRef fillingCabinetKey;

    void Start() override;
};

class RepairingTheElevatorFlagObject : public FlagObjectBase {
public:
    std::vector<PointLocation> pointLocations;
    TemplateRef screwdriverItem;

    void Start() override;
};

}  // namespace nw::game
