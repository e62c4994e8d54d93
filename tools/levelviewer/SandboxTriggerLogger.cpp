/*
 * Counts and logs entries, not distinct objects: one that enters twice is counted twice.
 */
#include "tools/levelviewer/SandboxTriggerLogger.h"

#include "engine/physics/Collider.h"

namespace nw::levelviewer {

void SandboxTriggerLogger::OnTriggerEnter(Collider& other) {
    ++entries_;
    Log::Info(other.gameObject().name() + " entered " + gameObject().name());
}

}  // namespace nw::levelviewer
