/*
 * Start calls Spawn count times, and later calls to Spawn continue the same row.
 */
#include "tools/levelviewer/SandboxSpawner.h"

#include "engine/core/Engine.h"

namespace nw::levelviewer {

void SandboxSpawner::Start() {
    for (int i = 0; i < count; ++i) Spawn();
}

void SandboxSpawner::Spawn() {
    if (!prefab) {
        Log::Warning(DebugName() + " has no template to spawn");
        return;
    }
    GameObject& copy = Instantiate(*prefab, &transform());
    // Uses the count before this copy, so the default offset gives x = 0, 1, 2.
    copy.transform().SetLocalPosition(offset * static_cast<float>(spawned_));
    ++spawned_;
    if (onSpawned) onSpawned.InvokeOn(copy);
}

}  // namespace nw::levelviewer
