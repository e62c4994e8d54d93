/*
 * Opens a page unless the last one is still up; a page already marked for destruction counts as
 * closed, so a new one can open before it is gone.
 */
#include "game/presentation/UIPageSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace nw::game {

void UIPageSpawner::Spawn() {
    if (GameObject* open = spawned_.Get(); open && !open->IsMarkedForDestroy()) return;
    if (!page) {
        Log::Warning(DebugName() + ": no page to open");
        return;
    }
    GameObject* under = parent.Get();
    spawned_ = &Instantiate(*page, under ? &under->transform() : nullptr);
}

}  // namespace nw::game
