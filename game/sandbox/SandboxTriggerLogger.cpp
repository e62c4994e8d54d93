/*
 * Counts and logs each entry into the trigger, so a collider that comes back is counted again.
 */
#include "game/sandbox/SandboxTriggerLogger.h"

#include "engine/physics/Collider.h"

namespace nw::game {

void SandboxTriggerLogger::OnTriggerEnter(Collider& other) {
    ++entries_;
    Log::Info(other.gameObject().name() + " entered " + gameObject().name());
}

}  // namespace nw::game
