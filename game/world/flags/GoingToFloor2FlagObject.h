#pragma once
// The lift to the second floor. It takes the player only once the power has been restored at the
// scene's power switch; then the lift's cutscene plays and the run ends with the second-floor ending.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/shared/TextEnums.h"
#include "game/world/flags/FlagObjectBase.h"

namespace nw::game {

class InteractSwitchController;

class GoingToFloor2FlagObject : public FlagObjectBase {
public:
    Ref<GameObject> lift;
    Ref<IncludePlayerPlayableDirectorController> directorController;

    // Found at creation.
    Ref<InteractSwitchController> interactSwitchController;
    MessageStringId powerupSwitchFirstStringId = MessageStringId::Message_Notice_PowerupFirst;

    void Awake() override;
    // The player uses the lift's trigger.
    void Validate();
};

}  // namespace nw::game
