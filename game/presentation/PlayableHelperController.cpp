/*
 * Passes the request for the black cover to the transition manager; without one it logs a warning
 * and the picture stays as it was.
 */
#include "game/presentation/PlayableHelperController.h"

#include "engine/core/Log.h"
#include "game/scenes/TransitionManager.h"

namespace nw::game {

void PlayableHelperController::SetNonFadedQuickly() {
    if (TransitionManager* transition = TransitionManager::Instance()) {
        transition->SetTransitionNoFadedBlackQuickly();
    } else {
        Log::Warning(DebugName() + ": no transition manager for the quick black cover");
    }
}

void PlayableHelperController::OnEnable() { SetNonFadedQuickly(); }

}  // namespace nw::game
