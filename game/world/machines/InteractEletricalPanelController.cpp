/*
 * Walks the panel through nextPanelState, at most one state per accepted use, with interactChecker
 * deciding which uses are accepted. Interact acts on the state, drives the door's animator flag
 * and calls PowerSwitch, which passes the power on to the linked InteractSwitchController. Start
 * can jump straight to the last state.
 */
#include "game/world/machines/InteractEletricalPanelController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "game/core/MaterialHelper.h"
#include "game/player/PlayerController.h"
#include "game/presentation/MessageManager.h"
#include "game/story/DataManager.h"
#include "game/world/machines/MachinesText.h"

namespace nw::game {

void InteractEletricalPanelController::Awake() {
    if (MeshRenderer* renderer = mainMeshRenderer.Get()) materials = MaterialHelper::GetMaterials(*renderer);
    if (!animator) animator = GetComponent<Animator>();
    interactChecker = TimeChecker(defaultInteractDuration);
    isOpenHash_ = Animator::StringToHash("IsOpen");
}

// A checkpoint reloaded past the panel's step finds it already powered and closed.
void InteractEletricalPanelController::Start() {
    const DataManager* data = DataManager::Instance();
    const FlagData* current = data ? data->currentFlag() : nullptr;
    // The comparison relies on MemoFlag values being declared in story order. At
    // RepairingTheElevator itself, or with no current step, the panel is left to be worked by
    // hand.
    if (current && current->memoFlag > MemoFlag::RepairingTheElevator) {
        PowerSwitch();
        nextPanelState = EletricalPanelState::Done;
    }
}

void InteractEletricalPanelController::Interact(Ref<PlayerController> playerController) {
    // Comes before everything else, so a use inside the gap changes nothing and does not even show
    // the missing-screwdriver message.
    if (!interactChecker.IsUpdatingTime()) return;
    switch (nextPanelState) {
        case EletricalPanelState::Opened: {
            PlayerController* player = playerController.Get();
            // Without the screwdriver the state stays Opened, so the next accepted use asks for it
            // again.
            if (player && player->UseItemWhenAvailable(ItemType::Screwdriver)) {
                // Lengthens the wait before the breakers can be used: with the defaults, 2.5
                // seconds instead of 1.
                interactChecker.duration = defaultOpenInteractDuration;
                if (Animator* door = animator.Get()) door->SetBool(isOpenHash_, true);
                nextPanelState = EletricalPanelState::Powered;
            } else if (MessageManager* messages = MessageManager::Instance()) {
                messages->PopNeedItemMessage(ItemType::Screwdriver);
            }
            break;
        }
        case EletricalPanelState::Powered:
            // Restores the ordinary gap after the longer one set on opening.
            interactChecker.duration = defaultInteractDuration;
            PowerSwitch();
            nextPanelState = EletricalPanelState::Closed;
            break;
        case EletricalPanelState::Closed:
            interactChecker.duration = defaultInteractDuration;
            if (Animator* door = animator.Get()) door->SetBool(isOpenHash_, false);
            nextPanelState = EletricalPanelState::Done;
            break;
        // No state follows this one, so the panel can be neither reopened nor switched off.
        case EletricalPanelState::Done:
            break;
    }
}

ui::Sprite InteractEletricalPanelController::ReactableImage() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->interactSprite : ui::Sprite{};
}

std::string InteractEletricalPanelController::ContextName() const {
    return detail::LocalizedText(StringId::EletricalPanel);
}

void InteractEletricalPanelController::PowerSwitch() {
    // Callers do not learn whether a switch was linked, so the panel moves on to its next state
    // either way.
    if (InteractSwitchController* power = interactSwitchController.Get())
        power->StartPower();
    else
        Log::Warning(DebugName() + ": no power switch to feed");
}

}  // namespace nw::game
