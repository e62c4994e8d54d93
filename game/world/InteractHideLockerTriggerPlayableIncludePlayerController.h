#pragma once
// A locker in which something happens while the player hides: once the player is inside, a cutscene
// that includes the player plays (something passes by outside), and the way out is offered only at
// full black in the cover that ends it. It plays on every hiding and is kept for the next.
//
// The modifier's activate-list starts hidden and appears at that full black, when its deactivate-list
// goes too; the deactivate-list also goes as each hiding begins (startDisableGameObjectsOnFirstInteract).
// The cutscene should end with the player disabled: the player is still inside when it does.
#include "engine/core/Ref.h"
#include "game/core/GameObjectsModifier.h"
#include "game/world/InteractHideLockerController.h"

namespace nw::game {

class IncludePlayerPlayableDirectorController;

class InteractHideLockerTriggerPlayableIncludePlayerController : public InteractHideLockerController {
public:
    // Configured.
    Ref<IncludePlayerPlayableDirectorController> playerPlayableDirectorController;
    GameObjectsModifier gameObjectsModifier;
    bool disableGameObjectsOnAwake = true;
    bool startDisableGameObjectsOnFirstInteract = true;

    // The length of the cutscene last played from here, in seconds; 0 before.
    float cutsceneDuration = 0;

    void Awake() override;
    // No opening sound: the cutscene brings its own.
    Sequence Hiding(Ref<PlayerController> player) override;

private:
    // What the cutscene's cover runs at full black.
    void OfferComeOut(Ref<PlayerController> player);
};

}  // namespace nw::game
