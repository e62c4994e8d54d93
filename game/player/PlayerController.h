#pragma once
// The heart of the player: its state machine (control, disabled, injured, carrying a prop, inspecting,
// dead), which input handlers are live and which parts of the interface show in each state, the health
// model, the struggle and death, aiming, item use, carrying, inspecting and the phone. Every other
// subsystem reaches it through DataManager.playerController and switches its state only through
// EnablePlayer, DisablePlayer, InjuredPlayer, DeadPlayer, InteractPickupPlayer and InteractInspectPlayer.
//
//   player->DisablePlayer();                 // a cutscene takes over: handlers off, pointer free
//   player->TakeDamage(5);                   // blood, shake, the bar; death at 0 or below
//   player->StartStruggle(InputHandler(nurse, &Nurse::OnStruggle));
//   if (player->UseItemWhenAvailable(ItemType::CommonKey)) door->Unlock();
//
// Its siblings on the same object, MovementController, PlayerInventoryController and
// FlashlightController, must be created before it (the control state's entry uses them). The
// definitions are split by seam: PlayerController.cpp (creation and the state entries and exits),
// PlayerControllerHealth.cpp, PlayerControllerAiming.cpp (highlight, rays, taps, taking, carrying),
// PlayerControllerInspect.cpp and PlayerControllerItems.cpp (consumables, rewards, phone, tutorial).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/input/InputHandler.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Ray.h"
#include "game/core/TimeChecker.h"
#include "game/core/UnscaleTimeChecker.h"
#include "game/player/IEssentialsListener.h"
#include "game/shared/ItemEnums.h"
#include "game/shared/PhoneEnums.h"
#include "game/shared/PlayerEnums.h"
#include "game/shared/contracts/IAutomaticDoorInteractable.h"
#include "game/shared/contracts/IDamageable.h"
#include "game/shared/contracts/IOutOfBoundable.h"
#include "game/shared/contracts/ITargetable.h"
#include "game/shared/contracts/MaterialList.h"

namespace nw {
class Animator;
class Camera;
class CharacterBody;
class Collider;
class InputAction;
struct Touch;
}  // namespace nw

namespace nw::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace nw::ui

namespace nw::game {

class FlashlightController;
class HandphoneHandleController;
class InteractDoorBase;
class InteractHideBase;
class InteractInspectBase;
class InteractPickupBase;
class MovementController;
class PlayerBaseState;
class PlayerInputAction;
class PlayerInventoryController;

class PlayerController : public nw::Component,
                         public IDamageable,
                         public ITargetable,
                         public IAutomaticDoorInteractable,
                         public IOutOfBoundable,
                         public IEssentialsListener {
public:
    // Reach of the aiming ray and radius of the highlight sphere, in metres.
    static constexpr float ReactRange = 2.5f;
    static constexpr float DetectionRange = 2.5f;
    // The reward notice shows at most once in this many seconds of game time.
    static constexpr float canChangeRewardAdsDuration = 2.5f;
    // Half the period of the highlight pulse, in seconds.
    static constexpr float blendingColorDuration = 4;
    // Degrees an inspected object turns per pixel of drag and second of the fixed step.
    static constexpr float inspectSensitivity = 3.5f;
    // Below this much health the player is dying; at or below 0 dead.
    static constexpr float dyingHealth = 10;
    // The camera shake of a hit.
    static constexpr float damageShakeDuration = 0.25f;
    static constexpr float damageShakeMagnitude = 0.1f;
    // The falling camera of death: the push that topples it, the size of its box and the wait, in
    // seconds of game time, before the dead ending loads.
    static constexpr Vector3 cameraFallImpulse{0, 0, -3};
    static constexpr float cameraFallBoxSize = 0.3f;
    static constexpr float deadEndingDelay = 3;
    // The notice when no rewarded advertisement can be asked for.
    static constexpr const char* adsCannotBeLoadedMessage =
        "Ads cannot be loaded, turning on the internet and restarting the game is required";

    PlayerController();
    ~PlayerController() override;

    // Configured on the player template.
    Ref<Transform> lightSourceMain;
    Ref<GameObject> disableStateLightSource;
    Ref<Transform> cameraShaker;
    Ref<Transform> cameraHolder;
    Ref<Transform> body;
    Ref<Animator> characterAnimator;
    Ref<Animator> statusHealthAnimator;
    Ref<ui::Image> healthStatusImage;
    Ref<ui::Text> givingRewardText;
    Ref<ui::Image> interactableImage;
    Ref<ui::Text> contextNameText;
    Ref<ui::Image> pickupUIImage;
    Ref<ui::CanvasGroup> mainCanvas;
    Ref<ui::CanvasGroup> primaryEventPanel;
    Ref<ui::CanvasGroup> subCanvas;
    Ref<GameObject> comeOutIcon;
    Ref<GameObject> struggleIcon;
    Ref<GameObject> joystickIcon;
    TemplateRef cancelActionIcon;
    Ref<ui::RectTransform> handphoneHandle;
    Ref<ui::CanvasGroup> closePhoneButton;
    Ref<HandphoneHandleController> handphoneHandleController;
    TemplateRef tutorialController;
    Ref<GameObject> cameraInspectObject;
    Ref<ui::Text> inspectInfoText;
    Ref<GameObject> inspectUIObject;
    Ref<GameObject> inspectInfoUIObject;
    Color highlightItemColor{1, 1, 1, 1};
    Color highlightReactableColor{1, 1, 1, 1};
    Color lowerBaseHighlightColor{0, 0, 0, 1};

    // Taken from other components: at creation from this object and the camera rig, on the first
    // frame from the gameplay and story managers.
    Ref<Camera> mainCamera;
    Ref<CharacterBody> characterController;
    Ref<MovementController> movementController;
    Ref<FlashlightController> flashlightController;
    Ref<PlayerInventoryController> playerInventoryController;
    Ref<Transform> mainScene;
    std::int32_t environmentMask = static_cast<std::int32_t>(physics::kDefaultRaycastLayers);
    std::int32_t itemMask = 0;
    std::int32_t itemAndReactableMask = 0;

    // Run-time state other parts read or write.
    float health = 100;
    bool enableTargetable = false;
    Ref<InteractHideBase> hideBase;
    Ref<InteractPickupBase> pickingObject;
    Ref<InteractInspectBase> inspectingObject;
    bool isOpenHandphone = false;

    // The six states, made at creation, and the live one and the one left last.
    std::unique_ptr<PlayerBaseState> controlState, disableState, injuredState, pickupState, inspectState,
        deadState;
    PlayerBaseState* currentState = nullptr;
    PlayerBaseState* previousState = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- States -----------------------------------------------------------------------------
    // The old state's exit, the new one's entry (currentState still names the old one), then the new
    // one is current. Switching to the current state runs its exit and entry again.
    void SwitchState(PlayerBaseState& state);
    void EnablePlayer();
    void DisablePlayer();
    void InjuredPlayer();
    void InjuredPlayer(float setHealth);
    void DeadPlayer();
    void InteractPickupPlayer(Ref<InteractPickupBase> objectToPick);
    void InteractInspectPlayer(Ref<InteractInspectBase> objectToInspect);
    bool IsPlayerDisable() const;

    // Entries, per-frame steps and exits the state objects forward to.
    void InitializeControlState();
    void UpdateControlState();
    void SwitchingControlState();
    void InitializeDisableState();
    void InitializeInjuredState();
    void InitializePickupState();
    void MovePickedObject();
    void SwitchingPickupState();
    void InitializeInspectState();
    void UpdateInspectState();
    void SwitchingInspectState();
    void InitializeDeadState();

    // ---- Hiding places and contracts --------------------------------------------------------
    void EnableComeOut(bool condition);
    void ComeOut();
    void SetAnimatorLockerHide(bool condition);
    void SetAnimatorBedHide(bool condition);
    bool EnableTargetable() const override { return enableTargetable; }
    Vector3 TargetPosition() const override;
    bool IsTargetMove() const override;
    void InteractDoor(Ref<InteractDoorBase> interactDoor) override;
    Vector3 GetDefaultPosition() const override { return defaultPosition_; }
    Quaternion GetDefaultRotation() const override { return defaultRotation_; }
    // Stores the put-back pose (the story's player point of each step).
    void SetDefaultPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // Puts the player back at the stored pose: disabled for the move, in control after it.
    void SetDefaultPositionAndRotation() override;
    void PlayerToMainScene();

    // ---- Cancel buttons ---------------------------------------------------------------------
    void AddCancelButton(CancelButtonContextName context);
    void RemoveCancelButton(CancelButtonContextName context);
    const std::map<CancelButtonContextName, Ref<GameObject>>& cancelContextButtons() const {
        return cancelContextButtons_;
    }

    // ---- Health, damage, struggle and death -------------------------------------------------
    float maximumHealthAbility() const;
    float maximumHealth() const { return maximumHealth_; }
    float HealthPercentage() const;
    int HealthPercentageToHealth(float percentage) const;
    void Fullhealth();
    void SetHealth(float percentage);
    void SetHealthFix(float value);
    void UpdateHealthStatus();
    bool IsDying() const { return health <= dyingHealth; }
    bool IsDead() const { return health <= 0; }
    void TakeDamage(float damage) override;
    void StartStruggle(InputHandler handler);
    void StopStruggle(const InputHandler& handler);
    void SetAnimatorStruggle(float speed);
    void ResetCameraHolder();
    void SmoothResetCameraHolder();
    void ResetCameraFromFalling();
    // The falling copy of the camera rig made on death; none otherwise.
    Ref<GameObject> cameraFall() const { return cameraFall_; }

    // ---- Aiming, taking, carrying -----------------------------------------------------------
    void Interact();
    bool TakeItem();
    void CheckReactableForHighlight();
    void CheckTouchInteractItem();
    void CheckDropableItemOrInteract();
    bool ValidateTakeItem(const Ray& ray);
    void ValidateTouchInteract(const Ray& ray);
    // The ray from the main camera through the centre of the view.
    Ray CenterRay() const;
    bool UseItemWhenAvailable(ItemType itemType);
    const MaterialList& hightlightItemMaterials() const { return hightlightItemMaterials_; }
    const MaterialList& hightlightReactableMaterials() const { return hightlightReactableMaterials_; }
    float elapsedTimeColor() const { return elapsedTimeColor_; }

    // ---- Inspecting -------------------------------------------------------------------------
    void OpenInspect();
    void CloseInspect();
    void CloseInspectInfoUI();
    void SwitchConditionOpenInspectInfoUI();

    // ---- Consumables, rewards, flashlight, phone, tutorial ----------------------------------
    void UseBattery();
    void UseMedkit();
    void UseEnergyDrink();
    void TryReward(ItemType itemType);
    void GivingRewardRaise(const std::string& message);
    void LightSource();
    void CheckEssentialsItemExisted() override;
    void Handphone();
    void OpenPhone();
    void OpenPhone(Intent intent, bool refreshOnAwake);
    void ClosePhone();
    void InitializeOpenPhone();
    void InitializeClosePhone();
    void Tutorial();

    // ---- Handlers ---------------------------------------------------------------------------
    // Each names one handler: making it twice gives the same handler (bound at most once).
    InputHandler InteractCallback();
    InputHandler DropObjectCallback();
    InputHandler TakeItemCallback();
    InputHandler ComeOutCallback();
    InputHandler LightSourceCallback();
    InputHandler UseBatteryCallback();
    InputHandler UseMedkitCallback();
    InputHandler UseEnergyDrinkCallback();
    InputHandler HandphoneCallback();
    InputHandler TutorialCallback();
    InputHandler SwitchToCloseInspectCallback();

    // What "Interact" in the pick-up state and "Close" in the inspect state run, and what the cancel
    // buttons call: drop the carried prop; end an inspection once its entrance is over.
    void DropObject();
    void SwitchToCloseInspect();

    PlayerInputAction& playerInputAction() const { return *playerInputAction_; }

    // Animator parameter ids.
    int lockerHideHash = 0;
    int bedHideHash = 0;
    int healthRateHash = 0;
    int struggleHash = 0;
    int struggleSpeedHash = 0;

    TimeChecker canChangeRewardAdsChecker;
    UnscaleTimeChecker openHandphoneUnscaleChecker;

private:
    void TakeItemAction();
    void InspectEntered();
    // Binds "Close", adds the inspect cancel button and shows the inspect interface.
    void AllowCloseInspect();
    void Opening();
    void PhoneClosed();
    // Closes the phone, or ends its slide away, without giving the control state's handlers back.
    void PutPhoneAwayAtOnce();

    // The shared steps of the state entries.
    // One row of a state's entry table: what it does to the pointer, the body animator, the disabled
    // light, the movement, the action panel, the joystick, the body's collisions and targetability.
    // An empty cell leaves that item as it was.
    struct EntryRow {
        std::optional<bool> pointerLocked, bodyAnimator, disableLight;
        void (MovementController::*movement)() = nullptr;
        std::optional<bool> eventPanel, joystick, collisions, targetable;
    };
    void ApplyEntry(const EntryRow& row);
    // The handlers the control state binds (and closing the phone binds again).
    void BindControlHandlers();
    void SetPointerLocked(bool locked);
    void SetCollisions(bool on);
    void SetTimeScale(float scale);
    void SetItemAndPhoneHandlers(bool bind);
    void BindHandler(InputAction& action, InputHandler handler, bool bind);
    void HideInteractableImage();
    void LightHighlight(const MaterialList& materials, const Color& target);
    void SpawnCameraFall();
    void AskDeadEnding();
    Sequence PutBack();
    bool VerifiedTouch(const nw::Touch& touch) const;

    float maximumHealth_ = 100;
    Ref<GameObject> cameraFall_;
    Vector3 defaultPosition_{0, 0, 0};
    Quaternion defaultRotation_{1, 0, 0, 0};
    std::map<CancelButtonContextName, Ref<GameObject>> cancelContextButtons_;
    std::unique_ptr<PlayerInputAction> playerInputAction_;

    MaterialList hightlightItemMaterials_, hightlightReactableMaterials_;
    MaterialList nextItemMaterials_, nextReactableMaterials_;  // filled, then swapped in
    float elapsedTimeColor_ = 0;
    std::vector<Ref<Collider>> overlapScratch_;

    int inspectMoveTweenId_ = 0;
    int inspectRotateTweenId_ = 0;
    int phoneHandleTweenId_ = 0;
    int phoneButtonTweenId_ = 0;
    int rewardHideCallId_ = 0;
    int deadEndingCallId_ = 0;
    bool touchTracking_ = false;
};

}  // namespace nw::game
