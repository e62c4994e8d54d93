// Creation, the frame, the state switch and every state's entry and exit; hiding places, the enemy,
// door and out-of-bounds contracts, cancel buttons and the handlers.
#include "game/player/PlayerController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputService.h"
#include "engine/physics/CharacterBody.h"
#include "engine/platform/ApplicationServices.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayManager.h"
#include "game/core/MaterialHelper.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/player/FlashlightController.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerInputAction.h"
#include "game/player/PlayerInventoryController.h"
#include "game/player/states/PlayerBaseState.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/story/DataManager.h"
#include "game/world/InteractDoorBase.h"
#include "game/world/InteractHideBase.h"
#include "game/world/InteractPickupBase.h"

namespace nw::game {
namespace {

// Empty references are skipped here, so state entries can name icons and lights that a scene
// leaves unset.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

void Show(const Ref<ui::CanvasGroup>& group, bool shown) {
    if (ui::CanvasGroup* g = group.Get()) g->Show(shown);
}

}  // namespace

PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

// ---- Creation and the frame ----------------------------------------------------------------------

void PlayerController::Awake() {
    // The camera is looked up by the child's name, so renaming "Main Camera" in the scene makes
    // this lookup find nothing.
    if (Transform* holder = cameraHolder.Get())
        if (Transform* cameraObject = holder->Find("Main Camera"))
            mainCamera = cameraObject->gameObject().GetComponent<Camera>();
    if (!mainCamera)
        Log::Error(DebugName() +
                   ": cameraHolder has no child \"Main Camera\" with a camera; aiming, taps and carrying "
                   "find nothing");

    lockerHideHash = Animator::StringToHash("Locker Hide");
    bedHideHash = Animator::StringToHash("Bed Hide");
    healthRateHash = Animator::StringToHash("Health Rate");
    struggleHash = Animator::StringToHash("Struggle");
    struggleSpeedHash = Animator::StringToHash("Struggle Speed");

    // Each state reaches the player through this reference. The states are created before the
    // components are looked up, which works because none is entered until the end of Awake.
    const Ref<PlayerController> self(this);
    controlState = std::make_unique<ControlState>(self);
    disableState = std::make_unique<DisableState>(self);
    injuredState = std::make_unique<InjuredState>(self);
    pickupState = std::make_unique<PickupState>(self);
    inspectState = std::make_unique<InspectState>(self);
    deadState = std::make_unique<DeadState>(self);

    playerInventoryController = GetComponent<PlayerInventoryController>();
    characterController = GetComponent<CharacterBody>();
    movementController = GetComponent<MovementController>();
    flashlightController = GetComponent<FlashlightController>();

    try {
        playerInputAction_ = std::make_unique<PlayerInputAction>();
    } catch (const std::exception& e) {
        // No actions then, but a whole player: every state and handler still works, nothing fires.
        Log::Error(
            std::string("PlayerController: the action map cannot be read, so no input reaches the player: ") +
            e.what());
        // The binding code dereferences this pointer without a test, so it has to hold an object
        // even when no action can be read.
        playerInputAction_ = std::make_unique<PlayerInputAction>(PlayerInputAction::Unbound());
    }
    playerInputAction_->Enable();

    openHandphoneUnscaleChecker = UnscaleTimeChecker(1);
    canChangeRewardAdsChecker = TimeChecker(canChangeRewardAdsDuration);

    maximumHealth_ = maximumHealthAbility();
    health = maximumHealth_;

    // Until the story names a point, falling out of bounds puts the player back where it was made, not
    // at the origin (which may lie inside a wall, or inside the volume that put it back).
    defaultPosition_ = transform().position();
    defaultRotation_ = transform().rotation();

    for (CancelButtonContextName context : EnumValues<CancelButtonContextName>())
        cancelContextButtons_[context] = nullptr;

    // Entered last, because the control entry uses the components, the action map and the state
    // objects set up above. With no current state yet, no exit runs and previousState stays null.
    SwitchState(*controlState);
}

void PlayerController::OnEnable() {
    // touchTracking_ records that this component switched tracking on, so each successful enable
    // is matched by at most one disable, and none is sent when the service was absent here.
    if (InputService* input = InputService::Current(); input && !touchTracking_) {
        input->EnableTouchTracking();
        touchTracking_ = true;
    }
}

void PlayerController::Start() {
    if (FlashlightController* flashlight = flashlightController.Get()) flashlight->mainCamera = mainCamera;
    SetPointerLocked(true);
    enableTargetable = true;
    if (const GameplayManager* gameplay = GameplayManager::Instance()) mainScene = gameplay->mainScene;
    if (const DataManager* data = DataManager::Instance()) {
        environmentMask = data->environmentMask;
        itemMask = data->itemMask;
        itemAndReactableMask = data->itemAndReactableMask;
    }
    UpdateHealthStatus();
    EnableComeOut(false);
    if (const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
        prefs && prefs->IsOneTimeTutorialPhoneTrigger())
        BindHandler(playerInputAction_->Player().Handphone(), TutorialCallback(), true);
}

void PlayerController::Update() {
    if (currentState) currentState->UpdateState();
}

void PlayerController::OnDisable() {
    if (!touchTracking_) return;
    if (InputService* input = InputService::Current()) input->DisableTouchTracking();
    touchTracking_ = false;
}

void PlayerController::OnDestroy() {
    if (playerInputAction_) playerInputAction_->Disable();
}

// ---- States ---------------------------------------------------------------------------------------

void PlayerController::SwitchState(PlayerBaseState& state) {
    PlayerBaseState* leaving = currentState;
    // Exit, then entry, then the fields: during both calls currentState still names the state
    // being left, and code called from them that checks it sees the old one. Going from control to
    // inspect ends with previousState as control, which is where closing the inspection returns.
    if (leaving) leaving->SwitchingState();
    state.InitializeState();
    previousState = leaving;
    currentState = &state;
}

void PlayerController::EnablePlayer() { SwitchState(*controlState); }
void PlayerController::DisablePlayer() { SwitchState(*disableState); }
void PlayerController::InjuredPlayer() { SwitchState(*injuredState); }

void PlayerController::InjuredPlayer(float setHealth) {
    // Set and shown before the switch, so the injured entry already runs with the new health.
    health = setHealth;
    UpdateHealthStatus();
    SwitchState(*injuredState);
}

void PlayerController::DeadPlayer() { SwitchState(*deadState); }

void PlayerController::InteractPickupPlayer(Ref<InteractPickupBase> objectToPick) {
    // Carrying one prop while asked to carry another: leaving the pick-up state drops the first, and
    // the exit must not act on the new one (it would pick it up again from inside its own pick-up).
    if (currentState == pickupState.get()) SwitchState(*controlState);
    pickingObject = objectToPick;
    SwitchState(*pickupState);
}

void PlayerController::InteractInspectPlayer(Ref<InteractInspectBase> objectToInspect) {
    // Inspecting while inspecting: the first inspection ends first, back to the state it began in, so
    // the exit does not forget the new object (the update would then switch inspect to inspect, paused
    // for good) and the second inspection closes back to that same state.
    if (currentState == inspectState.get())
        SwitchState(previousState && previousState != inspectState.get() ? *previousState : *controlState);
    // Control, inspect A, then inspect B: the switch above makes control current again, so the
    // next one records control as previousState, and closing B returns there.
    inspectingObject = objectToInspect;
    SwitchState(*inspectState);
}

// False while the disabled entry is still running, since currentState changes after it, and false
// for a dead player although that state shares the disabled entry.
bool PlayerController::IsPlayerDisable() const { return currentState == disableState.get(); }

void PlayerController::ApplyEntry(const EntryRow& row) {
    // Each field is optional: the test asks whether the row names it, and the dereferenced value
    // says on or off. A field left out keeps what the previous state set, so false and absent are
    // different things.
    if (row.pointerLocked) SetPointerLocked(*row.pointerLocked);
    if (row.bodyAnimator)
        if (Animator* animator = characterAnimator.Get()) animator->SetEnabled(*row.bodyAnimator);
    if (row.disableLight) SetActive(disableStateLightSource, *row.disableLight);
    if (row.movement)
        if (MovementController* movement = movementController.Get()) (movement->*row.movement)();
    if (row.eventPanel) Show(primaryEventPanel, *row.eventPanel);
    if (row.joystick) SetActive(joystickIcon, *row.joystick);
    if (row.collisions) SetCollisions(*row.collisions);
    if (row.targetable) enableTargetable = *row.targetable;
}

void PlayerController::BindControlHandlers() {
    auto player = playerInputAction_->Player();
    BindHandler(player.Interact(), InteractCallback(), true);
    BindHandler(player.TakeItem(), TakeItemCallback(), true);
    BindHandler(player.UseBattery(), UseBatteryCallback(), true);
    BindHandler(player.UseMedkit(), UseMedkitCallback(), true);
    BindHandler(player.UseEnergyDrink(), UseEnergyDrinkCallback(), true);
    CheckEssentialsItemExisted();
}

void PlayerController::InitializeControlState() {
    // This row names every field, because any state may come before this one and control must undo
    // whatever that state set.
    ApplyEntry({.pointerLocked = true,
                .bodyAnimator = true,
                .disableLight = false,
                .movement = &MovementController::EnableMovementState,
                .eventPanel = true,
                .joystick = true,
                .collisions = true,
                .targetable = true});
    BindControlHandlers();
}

void PlayerController::SwitchingControlState() {
    // The exit clears the highlights and the label but unbinds nothing. The entries of the other
    // states take off the Interact and TakeItem handlers themselves, so a new state has to do the
    // same.
    MaterialHelper::DisableHighlightOnMaterial(hightlightItemMaterials_);
    MaterialHelper::DisableHighlightOnMaterial(hightlightReactableMaterials_);
    if (ui::Text* label = contextNameText.Get()) label->SetText({});
}

void PlayerController::InitializeDisableState() {
    // bodyAnimator is not named, so the dead entry can switch the animator off first and this row
    // does not switch it back on.
    ApplyEntry({.pointerLocked = false,
                .disableLight = true,
                .movement = &MovementController::DisableMovementState,
                .eventPanel = false,
                .joystick = false,
                .collisions = false,
                .targetable = false});
    auto player = playerInputAction_->Player();
    BindHandler(player.Interact(), InteractCallback(), false);
    BindHandler(player.TakeItem(), TakeItemCallback(), false);
    BindHandler(player.LightSource(), LightSourceCallback(), false);
    SetItemAndPhoneHandlers(false);
    if (FlashlightController* flashlight = flashlightController.Get()) flashlight->SwitchOffState(false);
}

void PlayerController::InitializeInjuredState() {
    // Neither the pointer nor the LightSource handler is touched, unlike in the disabled entry, so
    // an injured player keeps both as they were.
    ApplyEntry({.bodyAnimator = true,
                .disableLight = true,
                .movement = &MovementController::InjuredMovementState,
                .eventPanel = false,
                .joystick = true,
                .collisions = true,
                .targetable = true});
    auto player = playerInputAction_->Player();
    BindHandler(player.Interact(), InteractCallback(), false);
    BindHandler(player.TakeItem(), TakeItemCallback(), false);
    SetItemAndPhoneHandlers(false);
}

void PlayerController::InitializePickupState() {
    ApplyEntry({.disableLight = false,
                .movement = &MovementController::EnableMovementState,
                .eventPanel = true,
                .joystick = true,
                .collisions = true,
                .targetable = true});
    auto player = playerInputAction_->Player();
    // Interact changes meaning while a prop is carried. Its usual handler comes off before the
    // drop handler goes on, or one press would both interact and drop. The battery, medkit and
    // energy drink handlers are left alone, so they still work if they were bound.
    BindHandler(player.Interact(), InteractCallback(), false);
    BindHandler(player.TakeItem(), TakeItemCallback(), false);
    BindHandler(player.Interact(), DropObjectCallback(), true);
    HideInteractableImage();
    AddCancelButton(CancelButtonContextName::PickableObject);
}

void PlayerController::SwitchingPickupState() {
    // Forgotten first: the prop's drop may ask the player for things, and must not find itself carried.
    const Ref<InteractPickupBase> carried = pickingObject;
    pickingObject = nullptr;
    // Interact on the carried prop is what puts it down. An empty reference is skipped, and the
    // rest of the exit still clears the icon and the button.
    if (InteractPickupBase* prop = carried.Get()) prop->Interact(this);
    if (ui::Image* image = pickupUIImage.Get()) image->SetEnabled(false);
    RemoveCancelButton(CancelButtonContextName::PickableObject);
    // Takes off what the entry bound; left on, the drop handler would be added a second time by
    // the next pick-up.
    BindHandler(playerInputAction_->Player().Interact(), DropObjectCallback(), false);
}

void PlayerController::InitializeInspectState() {
    // Collisions, targeting and the joystick are not named, so a player who is inspecting
    // something is as solid and as targetable as before.
    ApplyEntry(
        {.pointerLocked = false, .movement = &MovementController::DisableMovementState, .eventPanel = false});
    auto player = playerInputAction_->Player();
    BindHandler(player.Interact(), InteractCallback(), false);
    BindHandler(player.TakeItem(), TakeItemCallback(), false);
    BindHandler(player.LightSource(), LightSourceCallback(), false);
    SetItemAndPhoneHandlers(false);
    Show(mainCanvas, false);
    OpenInspect();
}

void PlayerController::SwitchingInspectState() {
    // Relocked here and not left to the next state, because the injured and pick-up rows do not
    // name the pointer and would leave it free.
    SetPointerLocked(true);
    Show(mainCanvas, true);
    BindHandler(playerInputAction_->Player().Close(), SwitchToCloseInspectCallback(), false);
    CloseInspect();
}

void PlayerController::InitializeDeadState() {
    if (Animator* animator = characterAnimator.Get()) animator->SetEnabled(false);
    // The phone pauses the game: left out, the dead ending (on game time) would never come.
    PutPhoneAwayAtOnce();
    // Called as a plain function and not as a switch, so the player loses pointer lock, movement,
    // collisions, targeting and handlers while currentState goes on to become the dead state.
    InitializeDisableState();
    SpawnCameraFall();
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance()) audio->StopAudioType(AudioType::BGM);
    AskDeadEnding();
}

void PlayerController::DropObject() {
    // Guarded by state because the request may arrive when nothing is carried. The prop itself is
    // released by the exit, SwitchingPickupState, and the player returns to control whatever came
    // before the pick-up.
    if (currentState == pickupState.get()) SwitchState(*controlState);
}

void PlayerController::SwitchToCloseInspect() {
    // "Close" is bound once the entrance is over; until then nothing closes the inspection.
    const bool entered =
        playerInputAction_->Player().Close().performed.Contains(SwitchToCloseInspectCallback());
    // The handler list itself serves as the flag, so there is no separate one to keep in step with
    // the entrance.
    if (currentState == inspectState.get() && entered && previousState) SwitchState(*previousState);
}

// ---- Hiding places and contracts ------------------------------------------------------------------

void PlayerController::EnableComeOut(bool condition) {
    SetActive(comeOutIcon, condition);
    BindHandler(playerInputAction_->Player().ComeOut(), ComeOutCallback(), condition);
}

void PlayerController::ComeOut() {
    InteractHideBase* hide = hideBase.Get();
    if (!hide) return;
    // The local pointer is used for the start and the field is emptied afterwards, so a second
    // press finds no hiding place and cannot start the way out twice.
    hide->StartSequence(hide->ComingOut(this));
    hideBase = nullptr;
}

void PlayerController::SetAnimatorLockerHide(bool condition) {
    if (Animator* animator = characterAnimator.Get()) animator->SetBool(lockerHideHash, condition);
}

void PlayerController::SetAnimatorBedHide(bool condition) {
    if (Animator* animator = characterAnimator.Get()) animator->SetBool(bedHideHash, condition);
}

Vector3 PlayerController::TargetPosition() const { return transform().position(); }

bool PlayerController::IsTargetMove() const {
    const CharacterBody* character = characterController.Get();
    // The small threshold treats rounding residue as standing still: a speed of 0.000001 does not
    // count, 0.01 does. No body means not moving.
    return character && glm::length(character->velocity()) >= 0.00001f;
}

void PlayerController::InteractDoor(Ref<InteractDoorBase> interactDoor) {
    if (InteractDoorBase* door = interactDoor.Get()) door->Interact(this);
}

void PlayerController::SetDefaultPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // This overload only records the point and moves nothing; the one without arguments carries
    // the player there.
    defaultPosition_ = position;
    defaultRotation_ = rotation;
}

void PlayerController::SetDefaultPositionAndRotation() { StartSequence(PutBack()); }

Sequence PlayerController::PutBack() {
    // Disabled for the move, so the body's collisions are off while it is carried through the level.
    DisablePlayer();
    transform().SetPositionAndRotation(defaultPosition_, defaultRotation_);
    // The player stays disabled, with collisions off, until the frame ends, and then goes to the
    // control state whatever state it was in before the move.
    co_await EndOfFrame();
    EnablePlayer();
}

void PlayerController::PlayerToMainScene() {
    if (Transform* root = mainScene.Get()) transform().SetParent(root);
}

// ---- Cancel buttons -------------------------------------------------------------------------------

void PlayerController::AddCancelButton(CancelButtonContextName context) {
    // A context owns at most one button. Spawning over an old entry would drop the reference kept
    // here, and RemoveCancelButton could no longer destroy that button.
    RemoveCancelButton(context);
    if (!cancelActionIcon) {
        Log::Warning(DebugName() + ": no cancelActionIcon to spawn for " + std::string(EnumName(context)));
        return;
    }
    Transform* parent = subCanvas ? &subCanvas->transform() : nullptr;
    GameObject& button = Instantiate(*cancelActionIcon, parent);
    // The template may be inactive, so the copy is switched on explicitly.
    button.SetActive(true);
    cancelContextButtons_[context] = &button;
}

void PlayerController::RemoveCancelButton(CancelButtonContextName context) {
    // A reference into the container, so clearing it below empties the stored entry. A second
    // removal finds it empty and destroys nothing.
    Ref<GameObject>& entry = cancelContextButtons_[context];
    if (GameObject* button = entry.Get()) Destroy(button);
    entry = nullptr;
}

// ---- Handlers -------------------------------------------------------------------------------------

InputHandler PlayerController::InteractCallback() { return InputHandler(this, &PlayerController::Interact); }
// Each call builds a new handler from the same object and method. Removal and Contains match by
// those and not by identity, so no handler has to be stored between binding and unbinding.
InputHandler PlayerController::DropObjectCallback() {
    return InputHandler(this, &PlayerController::DropObject);
}
InputHandler PlayerController::TakeItemCallback() {
    return InputHandler(this, &PlayerController::TakeItemAction);
}
InputHandler PlayerController::ComeOutCallback() { return InputHandler(this, &PlayerController::ComeOut); }
InputHandler PlayerController::LightSourceCallback() {
    return InputHandler(this, &PlayerController::LightSource);
}
InputHandler PlayerController::UseBatteryCallback() {
    return InputHandler(this, &PlayerController::UseBattery);
}
InputHandler PlayerController::UseMedkitCallback() {
    return InputHandler(this, &PlayerController::UseMedkit);
}
InputHandler PlayerController::UseEnergyDrinkCallback() {
    return InputHandler(this, &PlayerController::UseEnergyDrink);
}
InputHandler PlayerController::HandphoneCallback() {
    return InputHandler(this, &PlayerController::Handphone);
}
InputHandler PlayerController::TutorialCallback() { return InputHandler(this, &PlayerController::Tutorial); }
InputHandler PlayerController::SwitchToCloseInspectCallback() {
    return InputHandler(this, &PlayerController::SwitchToCloseInspect);
}

void PlayerController::BindHandler(InputAction& action, InputHandler handler, bool bind) {
    if (bind) {
        action.performed += std::move(handler);
    } else {
        // State entries remove handlers that may not be bound, and Start takes ComeOut off without
        // checking. Removal therefore has to do nothing when there is no match.
        action.performed -= handler;
    }
}

// The three item actions and the phone toggle.
void PlayerController::SetItemAndPhoneHandlers(bool bind) {
    auto player = playerInputAction_->Player();
    // The disabled, injured and inspect entries pass false here; the control state puts the three
    // item handlers back one by one in BindControlHandlers.
    BindHandler(player.UseBattery(), UseBatteryCallback(), bind);
    BindHandler(player.UseMedkit(), UseMedkitCallback(), bind);
    BindHandler(player.UseEnergyDrink(), UseEnergyDrinkCallback(), bind);
    BindHandler(player.Handphone(), HandphoneCallback(), bind);
}

// ---- Shared steps ---------------------------------------------------------------------------------

void PlayerController::SetPointerLocked(bool locked) {
    if (ApplicationServices* app = ApplicationServices::Current()) {
        app->SetPointerLocked(locked);
        app->SetPointerVisible(!locked);
    }
}

void PlayerController::SetCollisions(bool on) {
    if (CharacterBody* character = characterController.Get()) character->SetDetectCollisions(on);
}

void PlayerController::SetTimeScale(float scale) {
    if (ApplicationServices* app = ApplicationServices::Current()) {
        // The application services come first; without them the scale is set on Time directly, so
        // a pause still takes effect.
        app->SetTimeScale(scale);
    } else {
        Time::SetTimeScale(scale);
    }
}

void PlayerController::HideInteractableImage() {
    if (ui::Image* image = interactableImage.Get()) image->SetEnabled(false);
}

}  // namespace nw::game
