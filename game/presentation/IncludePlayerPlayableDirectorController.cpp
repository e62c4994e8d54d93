#include "game/presentation/IncludePlayerPlayableDirectorController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace nw::game {

void IncludePlayerPlayableDirectorController::PlayDirector() {
    Log::Info("IncludePlayerPlayableDirectorController: play " + gameObject().name());
}

}  // namespace nw::game
