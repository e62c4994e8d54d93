/*
 * Runs the stun through the glare operations of the machine found on entry.
 */
#include "game/enemies/states/GlareState.h"

#include "game/enemies/base/GlareableEnemyStateMachine.h"

namespace nw::game {

void GlareState::EnterState(EnemyStateMachine& enemy) {
    // The cast gives null for any other kind of enemy, and the state then does nothing.
    glareableEnemy = dynamic_cast<GlareableEnemyStateMachine*>(&enemy);
    if (glareableEnemy) glareableEnemy->InitializeGlare();
}

void GlareState::UpdateState(EnemyStateMachine&) {
    if (glareableEnemy) glareableEnemy->GlareStunState();
}

void GlareState::ExitState(EnemyStateMachine&) {
    if (glareableEnemy) glareableEnemy->GlareExitState();
}

}  // namespace nw::game
