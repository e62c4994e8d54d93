#include "game/world/InteractPlayableIncludePlayerInspect.h"

#include "engine/core/Log.h"

namespace nw::game {

// Without its cutscene the first use inspects, so the object still answers the player.
void InteractPlayableIncludePlayerInspect::Interact(Ref<PlayerController> playerController) {
    if (isHasTrigger) {
        InteractInspectBase::Interact(playerController);
        return;
    }
    isHasTrigger = true;
    if (IncludePlayerPlayableDirectorController* director = directorController.Get()) {
        director->PlayDirector();
        return;
    }
    Log::Warning(DebugName() + ": no cutscene to play; inspecting instead");
    InteractInspectBase::Interact(playerController);
}

}  // namespace nw::game
