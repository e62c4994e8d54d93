#pragma once
// An inspect object whose first use plays a cutscene that includes the player instead of inspecting;
// every later use inspects.
#include "engine/core/Ref.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/world/InteractInspectBase.h"

namespace nw::game {

class InteractPlayableIncludePlayerInspect : public InteractInspectBase {
public:
    // Configured: the cutscene of the first use.
    Ref<IncludePlayerPlayableDirectorController> directorController;
    // The cutscene has had its turn; only ever goes from false to true.
    bool isHasTrigger = false;

    void Interact(Ref<PlayerController> playerController) override;
};

}  // namespace nw::game
