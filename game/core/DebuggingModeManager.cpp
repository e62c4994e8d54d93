/*
 * Starts the scene's enemies through the GameplayManager when the switch is set.
 */
#include "game/core/DebuggingModeManager.h"

#include "game/core/GameplayManager.h"

namespace nw::game {

void DebuggingModeManager::Start() {
    if (!startEnemy) return;
    if (GameplayManager* gameplay = GameplayManager::Instance()) gameplay->StartEnemy();
}

}  // namespace nw::game
