/*
 * Places a copy of the angryNurse template whenever SpawnNurse is called, or logs a warning and
 * does nothing when no template is set.
 */
#include "game/world/flags/RunningAwayFromTheNurseChaseFlagObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace nw::game {

void RunningAwayFromTheNurseChaseFlagObject::SpawnNurse() {
    if (!angryNurse) {
        Log::Warning(DebugName() + ": no nurse to let loose");
        return;
    }
    Instantiate(*angryNurse, &transform(), nurseSpawnLocation.position, nurseSpawnLocation.rotation);
}

}  // namespace nw::game
