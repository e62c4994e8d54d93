#pragma once
// The stun of a glare-sensitive enemy: entered when enough light has fallen on it, left when the stun's
// time is over. Forwards to the machine it was entered with.
#include "engine/core/Ref.h"
#include "game/enemies/states/EnemyBaseState.h"

namespace nw::game {

class GlareableEnemyStateMachine;

class GlareState final : public EnemyBaseState {
public:
    void EnterState(EnemyStateMachine& enemy) override;
    void UpdateState(EnemyStateMachine& enemy) override;
    void ExitState(EnemyStateMachine& enemy) override;

private:
    // The machine of the last entry.
    Ref<GlareableEnemyStateMachine> glareableEnemy;
};

}  // namespace nw::game
