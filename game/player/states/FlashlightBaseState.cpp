/*
 * Turns each state's entry into the matching switch clip, flag and light on the owner, and each
 * update into the owner's step for that state; without an owner nothing happens.
 */
#include "game/player/states/FlashlightBaseState.h"

#include "game/player/FlashlightController.h"

namespace nw::game {

void FlashlightOffState::InitializeState(bool isEnablePlayAudio) {
    FlashlightController* owner = flashlightController.Get();
    if (!owner) return;
    owner->PlaySwitchClip(owner->offSwitchClip, isEnablePlayAudio);
    // Both entries write the flag and the light together, so the two agree whichever state came
    // before.
    owner->isFlashlightOn = false;
    owner->SetLightActive(false);
}

void FlashlightOffState::UpdateState() {
    if (FlashlightController* owner = flashlightController.Get()) owner->UpdateOffState();
}

void FlashlightOnState::InitializeState(bool isEnablePlayAudio) {
    FlashlightController* owner = flashlightController.Get();
    if (!owner) return;
    owner->PlaySwitchClip(owner->onSwitchClip, isEnablePlayAudio);
    owner->isFlashlightOn = true;
    owner->SetLightActive(true);
}

void FlashlightOnState::UpdateState() {
    if (FlashlightController* owner = flashlightController.Get()) owner->UpdateOnState();
}

}  // namespace nw::game
