/*
 * Each step's Start runs the base start first, then has SpawnAtRandomPoint place its item among
 * its configured points.
 */
#include "game/world/flags/RandomPlacementFlagObjects.h"

namespace nw::game {

void OnReceptionistFlagObject::Start() {
    FlagObjectBase::Start();
    SpawnAtRandomPoint(pointLocations, fillingCabinetKey);
}

void RepairingTheElevatorFlagObject::Start() {
    FlagObjectBase::Start();
    SpawnAtRandomPoint(pointLocations, screwdriverItem);
}

}  // namespace nw::game
