#pragma once
// A door whose first opening plays a cutscene with the player in it. The cutscene is a template: a copy
// is spawned under the scene root and played once; while it plays the door itself may be hidden (the
// cutscene carries its own door). Enemies never open it.
#include "engine/core/ObjectTemplate.h"
#include "game/world/InteractDoorController.h"

namespace nw::game {

class IncludePlayerPlayableDirectorController;

class InteractPlayableIncludePlayerDoorController : public InteractDoorController {
public:
    // Configured.
    TemplateRef directorController;
    bool isHasTrigger = false;
    bool isDoorDisableInPlay = true;

    bool IsDoorOpenable() override { return false; }
    bool IsDoorCloseable() override { return false; }
    void OpenDoor() override;

    // The spawned copy, once the cutscene has started.
    Ref<IncludePlayerPlayableDirectorController> playingDirector;
};

}  // namespace nw::game
