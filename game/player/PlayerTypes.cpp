/*
 * Describes the player's components and records to the content type registry: under which name
 * each type is known, which members content can fill in, and which methods it can call.
 * RegisterPlayerTypes is the single way in and hands the same registry to one helper per group:
 * inventory, movement, flashlight, controller and view effects. The helpers keep no state and only
 * add descriptions; no component is created or run here. Members that are left out, such as the
 * inventory's map, are set up by the components themselves.
 */
#include "game/player/PlayerTypes.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioContentTypes.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CharacterBody.h"
#include "engine/render/Light.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ClipField.h"
#include "game/phone/HandphoneHandleController.h"
#include "game/player/BloodUIManager.h"
#include "game/player/CameraShakeManager.h"
#include "game/player/FlashlightController.h"
#include "game/player/InputManager.h"
#include "game/player/LookAtTrigger.h"
#include "game/player/MovementController.h"
#include "game/player/OutOfBoundDetection.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/player/PostProcessingManager.h"
#include "game/player/SplatterBloodUIManager.h"

namespace nw::game {

namespace {

// The entry records mirror the class hierarchy, and each is registered after the base it names.
// InventoryData itself is not registered: it is abstract and has no data members, so the two
// families start at NonStackableInventoryData and StackableInventoryData.
void RegisterInventoryTypes(content::TypeRegistry& types) {
    using Inventory = PlayerInventoryController;
    // Has no field of its own, as itemObtained is play state that starts false. It is registered
    // so that the two records below can name it as their base.
    types.Record<Inventory::NonStackableInventoryData>("NonStackableInventoryData");
    // Only the animator is configured. The entry's playerInventoryController is left out because
    // the inventory's Awake sets it for both essential entries.
    types.Record<Inventory::EssentialInventoryData>("EssentialInventoryData")
        .Base<Inventory::NonStackableInventoryData>()
        .Field("animator", &Inventory::EssentialInventoryData::animator);
    types.Record<Inventory::HandphoneInventoryData>("HandphoneInventoryData")
        .Base<Inventory::NonStackableInventoryData>()
        .Field("gameObject", &Inventory::HandphoneInventoryData::gameObject);
    // The stack is not a field, so its count starts at 0 from the member's initializer, and the
    // limit of 5 is a compile-time constant that content cannot change.
    types.Record<Inventory::StackableInventoryData>("StackableInventoryData")
        .Field("stackText", &Inventory::StackableInventoryData::stackText);
    // Adds the slot's animator to the stackText of its base. The common key uses this record,
    // having no advertisement hint.
    types.Record<Inventory::StackableAnimationInventoryData>("StackableAnimationInventoryData")
        .Base<Inventory::StackableInventoryData>()
        .Field("animator", &Inventory::StackableAnimationInventoryData::animator);
    // Third step of the chain: a battery entry, for example, has stackText from the first record,
    // animator from the second and watchAdsObject from this one.
    types
        .Record<Inventory::StackableAnimationInventoryWithWatchAdsData>(
            "StackableAnimationInventoryWithWatchAdsData")
        .Base<Inventory::StackableAnimationInventoryData>()
        .Field("watchAdsObject", &Inventory::StackableAnimationInventoryWithWatchAdsData::watchAdsObject);
    // The six entries are members held by value, so each is filled in as a record inside the
    // component rather than as a reference to another object. Awake later takes their addresses
    // for its map. A new configured kind therefore needs a member, a field here and a row in
    // Awake's table; without that row the kind keeps a plain held-or-not entry.
    types.Component<PlayerInventoryController>("PlayerInventoryController")
        .Field("handphoneInventory", &Inventory::handphoneInventory)
        .Field("flashlightInventory", &Inventory::flashlightInventory)
        .Field("batteryInventory", &Inventory::batteryInventory)
        .Field("medkitInventory", &Inventory::medkitInventory)
        .Field("energyDrinkInventory", &Inventory::energyDrinkInventory)
        .Field("commonKeyInventory", &Inventory::commonKeyInventory);
}

void RegisterMovementTypes(content::TypeRegistry& types) {
    // Kept in a local variable because ClipField takes the registration as its first argument, so
    // the clips cannot be part of the chained calls below.
    auto movement = types.Component<MovementController>("MovementController");
    // Fields name data members that content fills in; operations name methods that content can
    // call. Both are bound by member pointer, so renaming a member in C++ breaks the build here,
    // while changing the string changes the name content has to use.
    movement.Field("playerCameraTransform", &MovementController::playerCameraTransform)
        .Field("characterAnimator", &MovementController::characterAnimator)
        .Field("characterController", &MovementController::characterController)
        .Field("staminaImage", &MovementController::staminaImage)
        .Field("highFOV", &MovementController::highFOV)
        .Field("defaultFOV", &MovementController::defaultFOV)
        .Field("fovChangeSpeed", &MovementController::fovChangeSpeed)
        .Operation("StepLeftAnimatorCallback", &MovementController::StepLeftAnimatorCallback)
        .Operation("StepRightAnimatorCallback", &MovementController::StepRightAnimatorCallback)
        .Operation("ResetCameraToFront", &MovementController::ResetCameraToFront)
        .Operation("SetSensitivity", &MovementController::SetSensitivity)
        .Operation("FullStamina", &MovementController::FullStamina)
        .Operation("ResetPlayerFieldOfView", &MovementController::ResetPlayerFieldOfView)
        .Operation("EnableMovementState", &MovementController::EnableMovementState)
        .Operation("DisableMovementState", &MovementController::DisableMovementState)
        .Operation("InjuredMovementState", &MovementController::InjuredMovementState);
    // Clip members go through the shared ClipField helper instead of Field.
    ClipField(movement, "stepLeft", &MovementController::stepLeft);
    ClipField(movement, "stepRight", &MovementController::stepRight);
}

void RegisterFlashlightTypes(content::TypeRegistry& types) {
    // Same pattern as for movement: the local variable lets the clips be added after the chain.
    auto flashlight = types.Component<FlashlightController>("FlashlightController");
    flashlight.Field("flashLight", &FlashlightController::flashLight)
        .Field("flashlightBatteryImage", &FlashlightController::flashlightBatteryImage)
        .Field("flashlightSource", &FlashlightController::flashlightSource)
        .Operation("SwitchFlashlight", &FlashlightController::SwitchFlashlight)
        .Operation("AddBattery", &FlashlightController::AddBattery)
        .Operation("StartDimmedLighting", &FlashlightController::StartDimmedLighting);
    // One call per clip; a clip member added to the controller needs its own line here before
    // content can set it.
    ClipField(flashlight, "onSwitchClip", &FlashlightController::onSwitchClip);
    ClipField(flashlight, "offSwitchClip", &FlashlightController::offSwitchClip);
    ClipField(flashlight, "rechargeClip", &FlashlightController::rechargeClip);
    ClipField(flashlight, "blinkingClip", &FlashlightController::blinkingClip);
    ClipField(flashlight, "glareAttackClip", &FlashlightController::glareAttackClip);
}

void RegisterControllerTypes(content::TypeRegistry& types) {
    using P = PlayerController;
    // Operations given as lambdas take the player and nothing else, which fixes the call to the
    // form without arguments. A plain member pointer would not do for a method that has overloads
    // or default parameters: it would be ambiguous in the first case and would still demand the
    // argument in the second. Keep the lambda when such a method changes its optional parameters.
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

// The camera and screen effects.
void RegisterViewEffectTypes(content::TypeRegistry& types) {
    // This cameraShaker is a separate member from the one PlayerController registers under the
    // same name, so each component has to be configured for itself.
    types.Component<CameraShakeManager>("CameraShakeManager")
        .Field("cameraShaker", &CameraShakeManager::cameraShaker);

    using Post = PostProcessingManager;
    // FloatOperation is for methods that receive one number from the caller, Operation for those
    // that receive none. The lambdas pick one overload: SetVignetteSmoothIntensity has four, so
    // its bare name would be ambiguous. Called with 0.5, it runs the one-argument form, which
    // fades to 0.5 over the default duration. The ToBlurred lambda likewise picks the form without
    // a duration. Forms that take a duration or a callback are for C++ callers only.
    types.Component<Post>("PostProcessingManager")
        .Field("postProcessVolume", &Post::postProcessVolume)
        .Field("easeType", &Post::easeType)
        .FloatOperation("SetVignetteIntensity", &Post::SetVignetteIntensity)
        .FloatOperation("SetVignetteSmoothIntensity",
                        [](Post& p, float to) { p.SetVignetteSmoothIntensity(to); })
        .Operation("SetVignetteSmoothIntensityToDefault", &Post::SetVignetteSmoothIntensityToDefault)
        .FloatOperation("SetDepthOfFieldIntensity", &Post::SetDepthOfFieldIntensity)
        .Operation("SetDepthOfFieldIntensityToDefault", &Post::SetDepthOfFieldIntensityToDefault)
        .FloatOperation("SetDepthOfFieldSmoothIntensity",
                        [](Post& p, float to) { p.SetDepthOfFieldSmoothIntensity(to); })
        .Operation("SetDepthOfFieldSmoothIntensityToDefault", &Post::SetDepthOfFieldSmoothIntensityToDefault)
        .Operation("SetDepthOfFieldSmoothIntensityToBlurred",
                   [](Post& p) { p.SetDepthOfFieldSmoothIntensityToBlurred(); });

    // Registered ahead of BloodUIManager, whose bloodDatas list is made of these records.
    types.Record<BloodData>("BloodData")
        .Field("image", &BloodData::image)
        .Field("bloodType", &BloodData::bloodType);
    types.Component<BloodUIManager>("BloodUIManager")
        .Field("bloodDatas", &BloodUIManager::bloodDatas)
        .Field("bloodUICanvas", &BloodUIManager::bloodUICanvas);
    // Has its own bloodDatas and canvas members, apart from those of BloodUIManager, and one
    // operation that content can call.
    types.Component<SplatterBloodUIManager>("SplatterBloodUIManager")
        .Field("bloodDatas", &SplatterBloodUIManager::bloodDatas)
        .Field("splatterUIcanvas", &SplatterBloodUIManager::splatterUIcanvas)
        .Operation("AddSplatter", &SplatterBloodUIManager::AddSplatter);

    // Holds all the trigger fields once; the front and back triggers below get them through Base.
    types.Component<LookAtTrigger>("LookAtTrigger")
        .Field("tolerance", &LookAtTrigger::tolerance)
        .Field("triggerObject", &LookAtTrigger::triggerObject)
        .Field("directionPosition", &LookAtTrigger::directionPosition)
        .Field("triggerAngles", &LookAtTrigger::triggerAngles)
        .Field("mainScene", &LookAtTrigger::mainScene);
    // Adds no fields, so to content the front and back triggers differ by type name alone. A field
    // added to LookAtTrigger's registration serves both.
    types.Component<LookAtFrontTrigger>("LookAtFrontTrigger").Base<LookAtTrigger>();
    types.Component<LookAtBackTrigger>("LookAtBackTrigger").Base<LookAtTrigger>();
    // Registered by name alone: it can be placed in content but has nothing to configure.
    types.Component<OutOfBoundDetection>("OutOfBoundDetection");
}

}  // namespace

// The helpers are local to this source file, so callers reach them only through here. A new player
// component has to be added to one of the groups, or to this list, before the registry knows its
// name.
void RegisterPlayerTypes(content::TypeRegistry& types) {
    types.Component<InputManager>("InputManager");
    RegisterInventoryTypes(types);
    RegisterMovementTypes(types);
    RegisterFlashlightTypes(types);
    RegisterControllerTypes(types);
    RegisterViewEffectTypes(types);
}

}  // namespace nw::game
