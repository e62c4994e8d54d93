/*
 * Runs hiding and coming out as two timed sequences that take the player's control away and later
 * give it back. Interact starts the first and ComeOut the second; each plays its animation through
 * AnimationContext and waits the length the derived kind gives. The player can disappear during a
 * wait, so both sequences test it again before touching it.
 */
#include "game/world/InteractHideBase.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/MaterialHelper.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

void InteractHideBase::Awake() {
    animator = GetComponent<Animator>();
    hideHash = Animator::StringToHash("Hide");
}

void InteractHideBase::Start() { materials = MaterialHelper::GetMaterials(mainMeshRenderers); }

ui::Sprite InteractHideBase::ReactableImage() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->interactSprite : ui::Sprite{};
}

void InteractHideBase::Interact(Ref<PlayerController> playerController) {
    if (!playerController) {
        Log::Warning(DebugName() + ": used by no player");
        return;
    }
    StartSequence(Hiding(playerController));
}

void InteractHideBase::OpenAudio() {
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance())
        audio->Play(AudioName::SFX_OpenLocker);
}

void InteractHideBase::CloseAudio() {
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance())
        audio->Play(AudioName::SFX_CloseLocker);
}

// Takes a reference, so callers must already hold a live player. A missing hide point only costs
// the move: the remaining steps still run.
void InteractHideBase::EnterHidePoint(PlayerController& player) {
    player.enableTargetable = false;
    if (const Transform* point = initializeHidePointTransform.Get())
        player.transform().SetPositionAndRotation(point->position(), point->rotation());
    else
        Log::Warning(DebugName() + ": no hide point; the player hides where it stands");
    if (MovementController* movement = player.movementController.Get()) movement->ResetCameraToFront();
    player.DisablePlayer();
    AnimationContext(&player, true);
}

Sequence InteractHideBase::Hiding(Ref<PlayerController> player) {
    OpenAudio();
    // Relies on Interact having turned a null player away.
    EnterHidePoint(*player);
    co_await WaitSeconds(hideAndComeOutAnimateDuration());
    if (!player) co_return;
    // Recorded before the way out is offered, so a come-out finds the place it belongs to.
    player->hideBase = this;
    player->EnableComeOut(true);
}

void InteractHideBase::ComeOut(Ref<PlayerController> player) { StartSequence(ComingOut(player)); }

Sequence InteractHideBase::ComingOut(Ref<PlayerController> player) {
    CloseAudio();
    AnimationContext(player, false);
    // Withdrawn before the wait, so the action is not on offer while the coming-out animation
    // plays.
    if (player) player->EnableComeOut(false);
    co_await WaitSeconds(hideAndComeOutAnimateDuration());
    if (!player) co_return;
    player->enableTargetable = true;
    player->EnablePlayer();
}

}  // namespace nw::game
