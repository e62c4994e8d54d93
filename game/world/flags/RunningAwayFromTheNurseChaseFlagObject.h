#pragma once
// The chase: when the player crosses the step's trigger volume, the angry nurse appears at a fixed
// point, as a child of this object, so she leaves with the step.
#include "engine/core/ObjectTemplate.h"
#include "game/world/flags/FlagObjectBase.h"
#include "game/world/flags/PointLocation.h"
#include "game/world/triggers/IRunningAwayNurseSpawner.h"

namespace nw::game {

class RunningAwayFromTheNurseChaseFlagObject : public FlagObjectBase, public IRunningAwayNurseSpawner {
public:
    TemplateRef angryNurse;
    PointLocation nurseSpawnLocation;

    void SpawnNurse() override;
};

}  // namespace nw::game
