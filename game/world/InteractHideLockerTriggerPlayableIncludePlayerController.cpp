/*
 * Replaces the plain locker's hiding with one that ends in a cutscene. Hiding parks the player,
 * waits out the animation, then starts the director with a callback to OfferComeOut, which opens
 * the way out. When no director is set, OfferComeOut is called directly, so both paths end in the
 * same step.
 */
#include "game/world/InteractHideLockerTriggerPlayableIncludePlayerController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/PlayerController.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"

namespace nw::game {

void InteractHideLockerTriggerPlayableIncludePlayerController::Awake() {
    InteractHideLockerController::Awake();
    if (disableGameObjectsOnAwake) gameObjectsModifier.SetIfDisableOnAwake();
}

Sequence InteractHideLockerTriggerPlayableIncludePlayerController::Hiding(Ref<PlayerController> player) {
    // Despite the flag's name this runs on every hiding, not just the first.
    if (startDisableGameObjectsOnFirstInteract) gameObjectsModifier.DisableGameObjects();
    EnterHidePoint(*player);
    co_await WaitSeconds(hideAndComeOutAnimateDuration());
    if (!player) co_return;
    player->hideBase = this;

    IncludePlayerPlayableDirectorController* cutscene = playerPlayableDirectorController.Get();
    if (!cutscene) {
        // Without it nothing would ever offer the way out, and the player would stay shut in.
        Log::Warning(DebugName() + ": no cutscene to play; the way out is offered at once");
        OfferComeOut(player);
        co_return;
    }
    cutscene->gameObject().SetActive(true);
    float duration = 0;
    // The duration is filled in by this call, so it is read only afterwards. The callback holds a
    // Ref to the locker and tests it, because the locker may be gone when the callback runs.
    cutscene->PlayDirector(player, IncludePlayerPlableDirectorType::None, false, duration,
                           [self = Ref(this), player] {
                               if (auto* locker = self.Get()) locker->OfferComeOut(player);
                           });
    cutsceneDuration = duration;
    // The player is going in until the cutscene is over.
    co_await WaitSeconds(duration);
    Log::Info(DebugName() + ": the cutscene of " + std::to_string(duration) + " s is over");
}

void InteractHideLockerTriggerPlayableIncludePlayerController::OfferComeOut(Ref<PlayerController> player) {
    // The two list changes below happen even when the player is gone.
    if (PlayerController* p = player.Get()) p->EnableComeOut(true);
    gameObjectsModifier.EnableGameObjects();
    gameObjectsModifier.DisableGameObjects();
}

}  // namespace nw::game
