// The three consumables and the reward offered when one runs out, the flashlight button, the phone
// toggle and the phone tutorial.
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/core/GameplayManager.h"
#include "game/menus/AdsManager.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/phone/HandphoneHandleController.h"
#include "game/player/FlashlightController.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInputAction.h"
#include "game/player/PlayerInventoryController.h"
#include "game/player/PostProcessingManager.h"
#include "game/presentation/AudioExtendedManager.h"

namespace nw::game {
namespace {

// Above this share of its bar a consumable is not spent.
constexpr float kFullBar = 0.99f;
// Counted from the latest message, since each new one restarts the hiding call in
// GivingRewardRaise.
constexpr float kRewardTextSeconds = 2;
// The phone slides between these anchored heights, in seconds of unscaled time.
constexpr float kPhoneHiddenY = -1000;
constexpr float kPhoneSeconds = 1;

// Silent when there is no audio manager, so the callers need no check of their own.
void Play(AudioName name) {
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance()) audio->Play(name);
}

// A full bar spends nothing (but an empty stack still offers the reward); otherwise one unit is used
// when there is one, and an empty stack offers the reward.
template <class Entry, class Effect>
void UseConsumable(PlayerController& player, ItemType itemType, Entry& entry, float fullness, Effect effect) {
    // With 99.5 of 100 left the share is 0.995, above 0.99, and no unit is spent; with 50 of 100
    // it is 0.5 and the code goes on to UseItem.
    if (fullness > kFullBar) {
        if (entry.stack == 0) player.TryReward(itemType);
        return;
    }
    // The effect runs only after UseItem has reported success, so a bar is never refilled without
    // a unit being taken for it.
    if (entry.UseItem()) {
        effect();
    } else {
        player.TryReward(itemType);
    }
}

}  // namespace

// Both components are needed before anything is spent; otherwise a battery could be used up with
// no flashlight to receive it. The lambda may hold the plain pointer because UseConsumable calls
// it before returning.
void PlayerController::UseBattery() {
    PlayerInventoryController* inventory = playerInventoryController.Get();
    FlashlightController* flashlight = flashlightController.Get();
    if (!inventory || !flashlight) return;
    UseConsumable(*this, ItemType::Battery, inventory->batteryInventory, flashlight->BatteryPercentage(),
                  [flashlight] { flashlight->AddBattery(); });
}

void PlayerController::UseMedkit() {
    PlayerInventoryController* inventory = playerInventoryController.Get();
    if (!inventory) return;
    // The health share is compared with kFullBar, so it has to be a fraction of 1 and not a number
    // out of 100.
    UseConsumable(*this, ItemType::Medkit, inventory->medkitInventory, HealthPercentage(), [this] {
        Play(AudioName::SFX_Medkit);
        Fullhealth();
    });
}

void PlayerController::UseEnergyDrink() {
    PlayerInventoryController* inventory = playerInventoryController.Get();
    MovementController* movement = movementController.Get();
    if (!inventory || !movement) return;
    UseConsumable(*this, ItemType::EnergyDrink, inventory->energyDrinkInventory,
                  movement->stamina / movement->maximumStamina, [movement] {
                      Play(AudioName::SFX_EnergyDrink);
                      // One drink sets the bar to its maximum, however much was left.
                      movement->stamina = movement->maximumStamina;
                  });
}

// Each outcome ends in one message: the text filled in by the ads manager, or
// adsCannotBeLoadedMessage when there is no manager or the request threw an exception.
void PlayerController::TryReward(ItemType itemType) {
    if (AdsManager* ads = AdsManager::Instance()) {
        try {
            std::string message;
            ads->TryShowAdsReward(itemType, message);
            GivingRewardRaise(message);
            // Leaves before the last line, which would otherwise raise the failure message as
            // well.
            return;
        } catch (const std::exception& e) {
            Log::Warning(std::string("Player: the rewarded advertisement request failed: ") + e.what());
        }
    }
    GivingRewardRaise(adsCannotBeLoadedMessage);
}

void PlayerController::GivingRewardRaise(const std::string& message) {
    // A false answer from the checker drops the message entirely; a text already on screen and its
    // pending hide call stay as they were.
    if (!canChangeRewardAdsChecker.IsUpdatingTime()) return;
    ui::Text* text = givingRewardText.Get();
    if (!text) return;
    text->gameObject().SetActive(true);
    text->SetText(message);
    // Without this, a message shown 1.5 seconds after another would be hidden by the earlier call
    // after only half a second. Cancelling it gives the new one its full two seconds.
    Tween::Cancel(rewardHideCallId_);
    // The lambda keeps a Ref and looks the text up again when it fires, because the text may have
    // been destroyed in the meantime.
    rewardHideCallId_ = Tween::DelayedCall(*this, kRewardTextSeconds, [shown = givingRewardText] {
                            if (ui::Text* t = shown.Get()) t->gameObject().SetActive(false);
                        }).Id();
}

void PlayerController::LightSource() {
    if (FlashlightController* flashlight = flashlightController.Get()) flashlight->SwitchFlashlight();
}

// Binds the buttons of the items already obtained. It never unbinds, so an item that is missing
// leaves its button as it was.
void PlayerController::CheckEssentialsItemExisted() {
    const PlayerInventoryController* inventory = playerInventoryController.Get();
    if (!inventory) return;
    bool isFlashlightExist = false, isHandphoneExist = false;
    inventory->GetEssentialObtained(isFlashlightExist, isHandphoneExist);
    auto player = playerInputAction_->Player();
    if (isFlashlightExist) BindHandler(player.LightSource(), LightSourceCallback(), true);
    if (isHandphoneExist) BindHandler(player.Handphone(), HandphoneCallback(), true);
}

// ---- The phone ------------------------------------------------------------------------------------

void PlayerController::Handphone() {
    if (!openHandphoneUnscaleChecker.IsUpdatingTime()) return;
    // The flag changes when a slide starts, not when it ends, so a press accepted while the phone
    // is still sliding away opens it again.
    if (isOpenHandphone) {
        ClosePhone();
    } else {
        OpenPhone();
    }
}

void PlayerController::OpenPhone() {
    // By the time the intent is refreshed, Opening has stopped the game and activated the handle.
    // The overload below differs only in passing the caller's intent on.
    Opening();
    if (HandphoneHandleController* phone = handphoneHandleController.Get()) phone->RefreshIntent();
}

void PlayerController::OpenPhone(Intent intent, bool refreshOnAwake) {
    Opening();
    if (HandphoneHandleController* phone = handphoneHandleController.Get())
        phone->RefreshIntent(intent, refreshOnAwake);
}

void PlayerController::Opening() {
    InitializeOpenPhone();
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance()) {
        audio->SetAudioMixerBGMSmoothToUnfocus(true);
        audio->Play(AudioName::SFX_HandphoneUp);
    }
    if (PostProcessingManager* post = PostProcessingManager::Instance())
        post->SetDepthOfFieldSmoothIntensityToBlurred();
    isOpenHandphone = true;
    // Time stands still from here until PhoneClosed or PutPhoneAwayAtOnce restores it, so both
    // tweens below must be unscaled or they would never advance.
    SetTimeScale(0);
    if (ui::CanvasGroup* button = closePhoneButton.Get()) {
        button->gameObject().SetActive(true);
        Tween::Cancel(phoneButtonTweenId_);
        phoneButtonTweenId_ = ui::UiTween::Fade(*button, 0, 1, kPhoneSeconds).Unscaled().Id();
    }
    if (ui::RectTransform* handle = handphoneHandle.Get()) {
        handle->gameObject().SetActive(true);
        // Each opening starts from the bottom, even when it interrupts a closing slide halfway.
        handle->SetAnchoredPosition({0, kPhoneHiddenY});
        // A close still sliding down must not finish (and resume the game) under an open phone.
        Tween::Cancel(phoneHandleTweenId_);
        phoneHandleTweenId_ = ui::UiTween::MoveAnchored(*handle, {0, 0}, kPhoneSeconds)
                                  .Ease(EaseType::easeInOutBack)
                                  .Unscaled()
                                  .Id();
    }
}

// Starts the way back but does not resume the game: time stays stopped during the slide, and
// PhoneClosed does the rest when it ends.
void PlayerController::ClosePhone() {
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance()) {
        audio->SetAudioMixerBGMSmoothToFocus(true);
        audio->Play(AudioName::SFX_HandphoneDown);
    }
    if (PostProcessingManager* post = PostProcessingManager::Instance())
        post->SetDepthOfFieldSmoothIntensityToDefault();
    if (const GameplayManager* gameplay = GameplayManager::Instance())
        if (GameObject* maps = gameplay->cameraMapsObject.Get()) maps->SetActive(false);
    isOpenHandphone = false;
    Tween::Cancel(phoneButtonTweenId_);
    if (ui::CanvasGroup* button = closePhoneButton.Get()) button->gameObject().SetActive(false);
    ui::RectTransform* handle = handphoneHandle.Get();
    // With no handle there is no tween to complete, so the last step is called directly; otherwise
    // the time scale would stay at zero.
    if (!handle) {
        PhoneClosed();
        return;
    }
    Tween::Cancel(phoneHandleTweenId_);
    // The completion call comes a second later, so it goes through a Ref in case the controller is
    // destroyed before then.
    const Ref<PlayerController> self(this);
    phoneHandleTweenId_ =
        ui::UiTween::MoveAnchored(*handle, {handle->anchoredPosition().x, kPhoneHiddenY}, kPhoneSeconds)
            .Ease(EaseType::easeInBack)
            .Unscaled()
            .OnComplete([self] {
                if (PlayerController* player = self.Get()) player->PhoneClosed();
            })
            .Id();
}

// The phone has slid away: the game resumes.
void PlayerController::PhoneClosed() {
    phoneHandleTweenId_ = 0;
    SetTimeScale(1);
    InitializeClosePhone();
    // Hidden only now, so that the phone stays visible for the whole slide.
    if (ui::RectTransform* handle = handphoneHandle.Get()) handle->gameObject().SetActive(false);
}

void PlayerController::PutPhoneAwayAtOnce() {
    // Two cases need work: the phone is open, or it is flagged closed but still sliding. In any
    // other case the time scale must not be touched here.
    if (!isOpenHandphone && !Tween::IsRunning(phoneHandleTweenId_)) return;
    // Cancelled so that PhoneClosed does not run later and rebind the controls.
    Tween::Cancel(phoneHandleTweenId_);
    Tween::Cancel(phoneButtonTweenId_);
    phoneHandleTweenId_ = phoneButtonTweenId_ = 0;
    // If only the slide was left, ClosePhone has already begun restoring the sound and the depth
    // of field.
    if (isOpenHandphone) {
        if (AudioExtendedManager* audio = AudioExtendedManager::Instance())
            audio->SetAudioMixerBGMSmoothToFocus(true);
        if (PostProcessingManager* post = PostProcessingManager::Instance())
            post->SetDepthOfFieldIntensityToDefault();
    }
    isOpenHandphone = false;
    if (ui::CanvasGroup* button = closePhoneButton.Get()) button->gameObject().SetActive(false);
    if (ui::RectTransform* handle = handphoneHandle.Get()) handle->gameObject().SetActive(false);
    // Only the canvas and the time scale are restored. Movement, pointer lock and control handlers
    // stay as they are, unlike in InitializeClosePhone.
    if (ui::CanvasGroup* canvas = mainCanvas.Get()) canvas->Show(true);
    SetTimeScale(1);
}

// Takes gameplay input away while the phone is up; InitializeClosePhone is its counterpart, so a
// change to one usually needs a matching change in the other.
void PlayerController::InitializeOpenPhone() {
    if (ui::CanvasGroup* canvas = mainCanvas.Get()) canvas->Show(false);
    if (MovementController* movement = movementController.Get()) movement->DisableMovementState();
    SetPointerLocked(false);
    auto player = playerInputAction_->Player();
    BindHandler(player.Interact(), InteractCallback(), false);
    BindHandler(player.TakeItem(), TakeItemCallback(), false);
    BindHandler(player.LightSource(), LightSourceCallback(), false);
    SetItemAndPhoneHandlers(false);
}

void PlayerController::InitializeClosePhone() {
    if (ui::CanvasGroup* canvas = mainCanvas.Get()) canvas->Show(true);
    if (MovementController* movement = movementController.Get()) movement->EnableMovementState();
    SetPointerLocked(true);
    BindControlHandlers();
}

void PlayerController::Tutorial() {
    // The tutorial is recorded as shown before it is created, so it counts as shown even when
    // there is no tutorialController.
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance())
        prefs->SetInt(IntPrefsEnum::PlayerData_OneTimeTutorial_Phone, 1);
    if (tutorialController) {
        Instantiate(*tutorialController);
    } else {
        Log::Warning(DebugName() + ": no tutorialController to show the phone tutorial");
    }
    // Removes only the tutorial's handler from the phone button, so that the next press does not
    // start the tutorial again.
    BindHandler(playerInputAction_->Player().Handphone(), TutorialCallback(), false);
}

}  // namespace nw::game
