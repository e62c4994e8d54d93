#include "game/player/PlayerTypes.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/phone/HandphoneHandleController.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerController.h"

namespace nw::game {

void RegisterPlayerTypes(content::TypeRegistry& types) {
    types.Component<InputManager>("InputManager");

    using P = PlayerController;
    types.Component<PlayerController>("PlayerController")
        .Field("lightSourceMain", &P::lightSourceMain)
        .Field("disableStateLightSource", &P::disableStateLightSource)
        .Field("cameraShaker", &P::cameraShaker)
        .Field("cameraHolder", &P::cameraHolder)
        .Field("body", &P::body)
        .Field("characterAnimator", &P::characterAnimator)
        .Field("statusHealthAnimator", &P::statusHealthAnimator)
        .Field("healthStatusImage", &P::healthStatusImage)
        .Field("givingRewardText", &P::givingRewardText)
        .Field("interactableImage", &P::interactableImage)
        .Field("contextNameText", &P::contextNameText)
        .Field("pickupUIImage", &P::pickupUIImage)
        .Field("mainCanvas", &P::mainCanvas)
        .Field("primaryEventPanel", &P::primaryEventPanel)
        .Field("subCanvas", &P::subCanvas)
        .Field("comeOutIcon", &P::comeOutIcon)
        .Field("struggleIcon", &P::struggleIcon)
        .Field("joystickIcon", &P::joystickIcon)
        .Field("cancelActionIcon", &P::cancelActionIcon)
        .Field("handphoneHandle", &P::handphoneHandle)
        .Field("closePhoneButton", &P::closePhoneButton)
        .Field("handphoneHandleController", &P::handphoneHandleController)
        .Field("tutorialController", &P::tutorialController)
        .Field("cameraInspectObject", &P::cameraInspectObject)
        .Field("inspectInfoText", &P::inspectInfoText)
        .Field("inspectUIObject", &P::inspectUIObject)
        .Field("inspectInfoUIObject", &P::inspectInfoUIObject)
        .Field("highlightItemColor", &P::highlightItemColor)
        .Field("highlightReactableColor", &P::highlightReactableColor)
        .Field("lowerBaseHighlightColor", &P::lowerBaseHighlightColor)
        // Buttons, animation events and cutscene signals.
        .Operation("EnablePlayer", &P::EnablePlayer)
        .Operation("DisablePlayer", [](P& p) { p.DisablePlayer(); })
        .Operation("InjuredPlayer", [](P& p) { p.InjuredPlayer(); })
        .Operation("DeadPlayer", &P::DeadPlayer)
        .Operation("Interact", &P::Interact)
        .Operation("TakeItem", [](P& p) { p.TakeItem(); })
        .Operation("DropObject", &P::DropObject)
        .Operation("SwitchToCloseInspect", &P::SwitchToCloseInspect)
        .Operation("ComeOut", &P::ComeOut)
        .Operation("LightSource", &P::LightSource)
        .Operation("UseBattery", &P::UseBattery)
        .Operation("UseMedkit", &P::UseMedkit)
        .Operation("UseEnergyDrink", &P::UseEnergyDrink)
        .Operation("Handphone", &P::Handphone)
        .Operation("OpenPhone", [](P& p) { p.OpenPhone(); })
        .Operation("CloseInspectInfoUI", &P::CloseInspectInfoUI)
        .Operation("SwitchConditionOpenInspectInfoUI", &P::SwitchConditionOpenInspectInfoUI)
        .Operation("Fullhealth", &P::Fullhealth)
        .Operation("UpdateHealthStatus", &P::UpdateHealthStatus)
        .Operation("ResetCameraHolder", &P::ResetCameraHolder)
        .Operation("SmoothResetCameraHolder", &P::SmoothResetCameraHolder)
        .Operation("ResetCameraFromFalling", &P::ResetCameraFromFalling)
        .Operation("PlayerToMainScene", &P::PlayerToMainScene)
        .Operation("SetDefaultPositionAndRotation", [](P& p) { p.SetDefaultPositionAndRotation(); })
        .Operation("CheckEssentialsItemExisted", &P::CheckEssentialsItemExisted);
}

}  // namespace nw::game
