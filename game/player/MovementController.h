#pragma once
// Walks and runs the player's body with the on-screen joystick, turns the body and tilts the camera
// with drags on the right of the screen, spends and restores stamina, widens the view while running
// and darkens the screen's edges as stamina runs low. Its three states (normal, disabled, injured)
// follow the player's state:
//
//   movement->DisableMovementState();   // the phone opens, a cutscene takes over
//   movement->EnableMovementState();    // back to walking
//
// The walking direction is the input service's on-screen joystick value, which the touch joystick,
// W/A/S/D and a gamepad's left stick all feed; looking reads only touches.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace nw {
class Animator;
class AudioSource;
class Camera;
class CharacterBody;
namespace ui {
class Image;
}
}  // namespace nw

namespace nw::game {

class PlayerInputAction;
class MovementBaseState;
class MovementEnableState;
class MovementDisableState;
class MovementInjuredState;

class MovementController : public Component {
public:
    // Before the player controller, whose creation step already switches this component's states.
    static constexpr int kExecutionOrder = -10;

    // Configured.
    Ref<Transform> playerCameraTransform;
    Ref<Animator> characterAnimator;
    AudioClipRef stepLeft;
    AudioClipRef stepRight;
    Ref<CharacterBody> characterController;
    Ref<ui::Image> staminaImage;
    float highFOV = 75;
    float defaultFOV = 60;
    float fovChangeSpeed = 5;

    // Fixed.
    static constexpr float normalSpeedValue = 3;
    static constexpr float modifierSpeedValue = 2;
    static constexpr float injuredSpeed = 1.5f;
    static constexpr float minimumSensitivity = 2;
    static constexpr float maximumSensitivity = 8;
    static constexpr float upVerticalLook = -90;
    static constexpr float downVerticalLook = 70;
    static constexpr float regainRate = 15;
    static constexpr float reduceRate = 20;
    static constexpr float staminaCooldownTime = 3.5f;
    static constexpr float staminaRegainWhenCooldownTime = 2;
    static constexpr float vignetteIntensityMinimum = 0.3f;
    static constexpr float vignetteIntensityMaximum = 0.7f;
    // Share of the screen's width left of which a drag does not look.
    static constexpr float lookScreenShare = 0.45f;

    // Run-time state.
    float stamina = 100;
    float maximumStamina = 100;
    float sensitivity = maximumSensitivity;
    float modifierSpeed = 0;
    Vector2 movementValue{0};
    Vector2 lookValue{0};
    float horizontalAxis = 0;
    float verticalAxis = 0;
    float lastRunningTime = -100;
    float targetFOV = 60;
    Ref<Camera> playerCamera;
    Ref<AudioSource> source;
    std::unique_ptr<PlayerInputAction> playerInputAction;
    int moveHash = 0;
    int disableHash = 0;
    int injuredHash = 0;

    MovementController();
    ~MovementController() override;

    void Awake() override;
    void Start() override;
    // After every update of the frame: the state's step, then the vignette.
    void LateUpdate() override;
    void OnDestroy() override;

    // State switches: the current state's exit, the new one's entry, then it is current.
    void EnableMovementState();
    void DisableMovementState();
    void InjuredMovementState();
    MovementBaseState* currentState() const { return currentState_; }
    MovementEnableState* movementEnableState() const { return movementEnableState_.get(); }
    MovementDisableState* movementDisableState() const { return movementDisableState_.get(); }
    MovementInjuredState* movementInjuredState() const { return movementInjuredState_.get(); }

    // verticalAxis = 0, and the camera eases back to its rest pose over 1 s.
    void ResetCameraToFront();
    // 2 + 6 × the stored camera sensitivity (clamped to 0..1); the most sensitive without a store.
    float getSensitivity() const;
    void SetSensitivity();
    float StaminaPercentage() const;
    void FullStamina();
    void ResetPlayerFieldOfView();
    // Footsteps, called by the walk animation's events.
    void StepLeftAnimatorCallback();
    void StepRightAnimatorCallback();
    void SetBoolDisable(bool condition);

    float speed() const { return normalSpeedValue + modifierSpeed; }
    static constexpr float maximumSpeed() { return normalSpeedValue + modifierSpeedValue; }
    static float normalizeSpeed(float movementSpeed) { return movementSpeed / maximumSpeed(); }
    // 0.3 at full stamina, 0.7 when empty.
    float vigneteIntensityModifier() const;
    bool IsRegainStaminaInCooldown(float cooldown) const;
    void RegainStamina();
    void ReduceStamina();
    void RefullStamina();

    // The states' steps.
    void UpdateEnableState();
    void UpdateDisableState();
    void UpdateInjuredState();
    // What the states' entries set.
    void SetBoolInjured(bool condition);
    void SetFieldOfView(float fieldOfView);

    // The steps of a frame in the normal and injured states.
    void UpdateStaminaImage();
    void Movement();
    void InjuredMovement();
    // The running bonus of this frame, spending or regaining stamina on the way.
    float GetRunningModifierValue(bool isRunning);
    void FovModifier();
    void Look();

private:
    void SwitchState(MovementBaseState* state);
    // Moves the body by velocity for this frame, then lets it fall, and sets "Move".
    void MoveBody(const Vector3& velocity);
    Vector2 JoystickDirection() const;
    bool IsRunningHeld() const;

    std::unique_ptr<MovementEnableState> movementEnableState_;
    std::unique_ptr<MovementDisableState> movementDisableState_;
    std::unique_ptr<MovementInjuredState> movementInjuredState_;
    MovementBaseState* currentState_ = nullptr;  // one of the three above
    bool warnedNoInputManager_ = false;
};

}  // namespace nw::game
