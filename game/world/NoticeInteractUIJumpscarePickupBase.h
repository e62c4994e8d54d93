#pragma once
// A paper whose first putting-down arms a scare behind the player: a look-behind trigger on the run's
// player (tolerance 50 degrees) that spawns spawnObject once the player turns round.
#include "engine/core/ObjectTemplate.h"
#include "game/world/NoticeInteractUIPickupBase.h"

namespace nw::game {

class NoticeInteractUIJumpscarePickupBase : public NoticeInteractUIPickupBase {
public:
    static constexpr float kLookBehindTolerance = 50;

    // Configured: the scare.
    TemplateRef spawnObject;
    // Armed already; only ever goes from false to true.
    bool isSpawned = false;

    void InitializeDropedPhase() override;
};

}  // namespace nw::game
