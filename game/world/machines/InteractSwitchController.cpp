/*
 * Runs a power switch whose response depends on the panel having fed it and on the current story
 * step. Interact either moves the story on or fires an animator trigger, and StartPower, called by
 * the panel, unlocks it. The buzzer setters all recolour the one material picked in Awake.
 */
#include "game/world/machines/InteractSwitchController.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/MaterialHelper.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/presentation/MessageManager.h"
#include "game/story/DataManager.h"
#include "game/world/machines/MachinesText.h"

namespace nw::game {

void InteractSwitchController::Awake() {
    materials = MaterialHelper::GetMaterials(mainMeshRenderers);
    if (!switchAnimator) switchAnimator = GetComponent<Animator>();
    powercutHash_ = Animator::StringToHash("Powercut");
    powerupHash_ = Animator::StringToHash("Powerup");
    interactChecker = TimeChecker(defaultInteract);
    if (MeshRenderer* renderer = buzzerRenderer.Get()) {
        const auto& own = renderer->materials();
        // An index outside the renderer's materials leaves buzzerMaterial_ empty, and SetBuzzer
        // then does nothing.
        if (buzzerIndex >= 0 && static_cast<std::size_t>(buzzerIndex) < own.size())
            buzzerMaterial_ = own[static_cast<std::size_t>(buzzerIndex)];
        else
            Log::Warning(DebugName() + ": the buzzer renderer has no material " +
                         std::to_string(buzzerIndex));
    }
    // Has to follow the material lookup above, or there would be nothing to colour yet.
    SetBuzzerNonPowered();
}

void InteractSwitchController::Interact(Ref<PlayerController>) {
    if (!interactChecker.IsUpdatingTime()) return;
    if (!isEletricalPanelPowered) {
        if (MessageManager* messages = MessageManager::Instance())
            messages->PopMessage(MessageStringId::Message_Notice_FixEletricalPanel);
        return;
    }
    DataManager* data = DataManager::Instance();
    const FlagData* current = data ? data->currentFlag() : nullptr;
    // Only the power-up branch below sets hasInteract, so the switch stops responding after that,
    // while the other branches leave it usable.
    if (!current || hasInteract) return;
    const MemoFlag step = current->memoFlag;
    // A step missing from allowedFlagDatas is ignored without a message, so each branch below
    // works only if its step is listed there.
    if (std::find(allowedFlagDatas.begin(), allowedFlagDatas.end(), step) == allowedFlagDatas.end()) return;

    // Tested before the range check, so this step always switches the story, whichever side of
    // RepairGenerator it is declared on.
    if (step == MemoFlag::RepairingTheElevator) {
        data->SwitchFlag(MemoFlag::RepairGenerator, false);
    } else if (step <= MemoFlag::RepairGenerator) {
        // Up to and including RepairGenerator the use only fires the power-cut trigger and can be
        // repeated; a later step fires the power-up one, once.
        if (Animator* animator = switchAnimator.Get()) animator->SetTrigger(powercutHash_);
    } else {
        if (Animator* animator = switchAnimator.Get()) animator->SetTrigger(powerupHash_);
        hasInteract = true;
    }
}

ui::Sprite InteractSwitchController::ReactableImage() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->interactSprite : ui::Sprite{};
}

std::string InteractSwitchController::ContextName() const { return detail::LocalizedText(stringId); }

// Lifts the panel check in Interact and turns the buzzer from its non-powered colour to its off
// colour. Calling it again leaves the same state.
void InteractSwitchController::StartPower() {
    isEletricalPanelPowered = true;
    SetBuzzerInactive();
}

void InteractSwitchController::SetBuzzerNonPowered() { SetBuzzer(buzzerNonPoweredColor); }
void InteractSwitchController::SetBuzzerActive() { SetBuzzer(buzzerOnColor); }
void InteractSwitchController::SetBuzzerInactive() { SetBuzzer(buzzerOffColor); }

void InteractSwitchController::InteractSwitchCallbackAnimator() {
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance())
        audio->PlayOnShot(AudioName::SFX_InteractSwitch);
}

void InteractSwitchController::SetBuzzer(const Color& color) {
    if (buzzerMaterial_) MaterialHelper::EnableHightlightOnMaterial(*buzzerMaterial_, color);
}

}  // namespace nw::game
