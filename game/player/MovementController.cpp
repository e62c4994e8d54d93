/*
 * Moves the player's body, turns its view and keeps its stamina, one frame at a time. LateUpdate
 * steps the current state object and then sets the vignette from the stamina that is left. Within
 * the normal step Movement stores the stick value, GetRunningModifierValue reads it and spends or
 * restores stamina, and FovModifier turns the resulting bonus into a view width, so their order
 * matters. The states are created in Awake, and Start enters the normal one.
 */
#include "game/player/MovementController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentError.h"
#include "engine/input/InputService.h"
#include "engine/physics/CharacterBody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/player/AbilityValue.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerInputAction.h"
#include "game/player/PostProcessingManager.h"
#include "game/player/states/MovementBaseState.h"
#include "game/presentation/AudioExtendedManager.h"

namespace nw::game {

MovementController::MovementController() = default;
MovementController::~MovementController() = default;

void MovementController::Awake() {
    if (CharacterBody* body = GetComponent<CharacterBody>()) characterController = body;
    if (Transform* cameraTransform = playerCameraTransform.Get())
        playerCamera = cameraTransform->GetComponent<Camera>();
    AudioSource& footsteps = gameObject().AddComponent<AudioSource>();
    footsteps.playOnAwake = false;
    source = &footsteps;
    try {
        playerInputAction = std::make_unique<PlayerInputAction>();
        playerInputAction->Enable();
    } catch (const content::ContentError& error) {
        // Without the action map the player still walks; only running is lost.
        Log::Error(DebugName() + ": no \"Running\" action: " + error.what());
        // IsRunningHeld and OnDestroy test this pointer. It is still set when Enable was the call
        // that threw, so it is cleared here to switch running off.
        playerInputAction.reset();
    }
    disableHash = Animator::StringToHash("Disable");
    moveHash = Animator::StringToHash("Move");
    injuredHash = Animator::StringToHash("Injured");
    movementEnableState_ = std::make_unique<MovementEnableState>(*this);
    movementDisableState_ = std::make_unique<MovementDisableState>(*this);
    movementInjuredState_ = std::make_unique<MovementInjuredState>(*this);
}

void MovementController::Start() {
    stamina = 100;
    // The entry is called directly, not through SwitchState, so a state made current before Start
    // is replaced without its SwitchingState call.
    movementEnableState_->InitializeState();
    currentState_ = movementEnableState_.get();
    maximumStamina = AbilityValue(IntPrefsEnum::PlayerData_Ability_Stamina_Pip);
    sensitivity = getSensitivity();
}

void MovementController::LateUpdate() {
    if (currentState_) currentState_->UpdateState();
    if (PostProcessingManager* post = PostProcessingManager::Instance())
        post->SetVignetteIntensity(vigneteIntensityModifier());
}

void MovementController::OnDestroy() {
    if (playerInputAction) playerInputAction->Disable();
}

void MovementController::SwitchState(MovementBaseState* state) {
    // Switches asked for before the creation step (no states yet) have nothing to switch.
    if (!state) return;
    // Exit runs before entry, so the new state's settings are applied last and win. currentState()
    // still returns the old state during both calls, and switching to the current state runs both
    // again.
    if (currentState_) currentState_->SwitchingState();
    state->InitializeState();
    currentState_ = state;
}

void MovementController::EnableMovementState() { SwitchState(movementEnableState_.get()); }
void MovementController::DisableMovementState() { SwitchState(movementDisableState_.get()); }
void MovementController::InjuredMovementState() { SwitchState(movementInjuredState_.get()); }

void MovementController::ResetCameraToFront() {
    verticalAxis = 0;
    Transform* cameraTransform = playerCameraTransform.Get();
    if (!cameraTransform) return;
    Tween::MoveLocal(*cameraTransform, Vector3(0), 1).Ease(EaseType::easeInQuad);
    Tween::RotateLocal(*cameraTransform, math::Identity(), 1).Ease(EaseType::easeInQuad);
}

float MovementController::getSensitivity() const {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    if (!prefs) return maximumSensitivity;
    float stored = prefs->GetFloat(FloatPrefsEnum::Settings_Control_Camera_Sensitivity);
    if (!(stored >= 0)) stored = 0;  // NaN too
    stored = std::min(stored, 1.f);
    // A stored 0.5 gives 2 + (8 - 2) * 0.5 = 5.
    return minimumSensitivity + (maximumSensitivity - minimumSensitivity) * stored;
}

void MovementController::SetSensitivity() { sensitivity = getSensitivity(); }

float MovementController::StaminaPercentage() const { return stamina / maximumStamina; }

void MovementController::FullStamina() { stamina = maximumStamina; }

void MovementController::ResetPlayerFieldOfView() { SetFieldOfView(defaultFOV); }

void MovementController::StepLeftAnimatorCallback() {
    if (AudioSource* s = source.Get(); s && stepLeft) s->PlayOneShot(stepLeft);
}

void MovementController::StepRightAnimatorCallback() {
    if (AudioSource* s = source.Get(); s && stepRight) s->PlayOneShot(stepRight);
}

void MovementController::SetBoolDisable(bool condition) {
    if (Animator* animator = characterAnimator.Get()) animator->SetBool(disableHash, condition);
}

void MovementController::SetBoolInjured(bool condition) {
    if (Animator* animator = characterAnimator.Get()) animator->SetBool(injuredHash, condition);
}

void MovementController::SetFieldOfView(float fieldOfView) {
    if (Camera* camera = playerCamera.Get()) camera->fieldOfView = fieldOfView;
}

float MovementController::vigneteIntensityModifier() const {
    // With 25 of 100 left the share is 0.25 and the result is 0.7 - 0.4 * 0.25 = 0.6. A maximum of
    // zero counts as empty and gives 0.7.
    const float share = maximumStamina > 0 ? std::clamp(stamina / maximumStamina, 0.f, 1.f) : 0.f;
    return vignetteIntensityMaximum + (vignetteIntensityMinimum - vignetteIntensityMaximum) * share;
}

bool MovementController::IsRegainStaminaInCooldown(float cooldown) const {
    // lastRunningTime starts at -100, so at time 0 the limit is already past (-100 + 3.5 = -96.5)
    // and a new player can run at once.
    return Time::time() < static_cast<double>(lastRunningTime) + static_cast<double>(cooldown);
}

void MovementController::RegainStamina() {
    stamina = std::clamp(stamina + regainRate * static_cast<float>(Time::deltaTime()), 0.f, maximumStamina);
}

void MovementController::ReduceStamina() {
    // At 20 a second a full 100 lasts 5 s. The clamp makes stamina land on exactly 0, which the
    // equality test in GetRunningModifierValue depends on to start the cooldown.
    stamina = std::clamp(stamina - reduceRate * static_cast<float>(Time::deltaTime()), 0.f, maximumStamina);
}

void MovementController::RefullStamina() { stamina = 100; }

void MovementController::UpdateStaminaImage() {
    if (ui::Image* image = staminaImage.Get()) image->fillAmount = stamina / maximumStamina;
}

void MovementController::UpdateEnableState() {
    // The image shows the stamina left by the previous frame, since Movement changes it
    // afterwards.
    UpdateStaminaImage();
    Movement();
    FovModifier();
    Look();
}

void MovementController::UpdateDisableState() {
    UpdateStaminaImage();
    RegainStamina();
}

void MovementController::UpdateInjuredState() {
    UpdateStaminaImage();
    InjuredMovement();
    Look();
}

Vector2 MovementController::JoystickDirection() const {
    const InputService* input = InputService::Current();
    return input ? input->joystick() : Vector2(0);
}

bool MovementController::IsRunningHeld() const {
    return playerInputAction && playerInputAction->Player().Running().IsPressed();
}

void MovementController::Movement() {
    const bool running = IsRunningHeld();
    movementValue = JoystickDirection();
    // Running always goes straight ahead at full speed; the stick still steers sideways.
    if (running) movementValue.y = 1;
    // Asked after y is forced to 1, because the bonus needs a positive y. With the button held
    // during the cooldown the bonus is 0, and the body still goes ahead at 3.
    modifierSpeed = GetRunningModifierValue(running);
    const Transform& body = transform();
    MoveBody((body.right() * movementValue.x + body.forward() * movementValue.y) *
             (normalSpeedValue + modifierSpeed));
}

void MovementController::InjuredMovement() {
    movementValue = JoystickDirection();
    const Transform& body = transform();
    MoveBody((body.right() * movementValue.x + body.forward() * movementValue.y) * injuredSpeed);
}

void MovementController::MoveBody(const Vector3& velocity) {
    if (CharacterBody* body = characterController.Get()) {
        body->Move(velocity * static_cast<float>(Time::deltaTime()));
        body->SimpleMove(Vector3(0));
    }
    // "Move" is the share of the top speed of 5: full stick ahead gives 3 / 5 = 0.6, running 1 and
    // injured 1.5 / 5 = 0.3.
    if (Animator* animator = characterAnimator.Get())
        animator->SetFloat(moveHash, normalizeSpeed(glm::length(velocity)));
}

float MovementController::GetRunningModifierValue(bool isRunning) {
    // Suppose exhaustion at time 10: until 12 nothing comes back, from 12 to 13.5 stamina regains
    // 1.5 * 15 = 22.5, and from 13.5 running is possible again.
    if (IsRegainStaminaInCooldown(staminaCooldownTime)) {
        // Exhausted: no running; stamina comes back only after the first part of the wait.
        if (!IsRegainStaminaInCooldown(staminaRegainWhenCooldownTime)) RegainStamina();
        return 0;
    }
    if (movementValue.y > 0 && isRunning) {
        // Zero is noticed on the running frame after the one that used up the last stamina. That
        // frame still gets the bonus; the cooldown set here stops the next one.
        if (stamina == 0) {
            if (AudioExtendedManager* audio = AudioExtendedManager::Instance())
                audio->Play(AudioName::Voice_HeavyBreathing);
            lastRunningTime = static_cast<float>(Time::time());
        }
        ReduceStamina();
        return modifierSpeedValue;
    }
    RegainStamina();
    return 0;
}

void MovementController::FovModifier() {
    Camera* camera = playerCamera.Get();
    targetFOV = modifierSpeed == 0 ? defaultFOV : highFOV;
    if (!camera) return;
    // At 60 frames a second t is 5 / 60, so the view closes about 8% of the gap each frame. The
    // clamp keeps a frame longer than 0.2 s from overshooting the target.
    const float t = std::clamp(fovChangeSpeed * static_cast<float>(Time::deltaTime()), 0.f, 1.f);
    camera->fieldOfView += (targetFOV - camera->fieldOfView) * t;
}

void MovementController::Look() {
    lookValue = Vector2(0);
    const InputService* input = InputService::Current();
    const InputManager* inputManager = InputManager::Instance();
    if (input && !inputManager && !warnedNoInputManager_) {
        Log::Warning(DebugName() + ": no InputManager in the scene, so drags do not turn the view");
        warnedNoInputManager_ = true;
    }
    if (input && inputManager)
        for (const Touch& touch : input->activeTouches())
            if (touch.phase == TouchPhase::Moved && inputManager->VerifiedTouch(touch, lookScreenShare))
                lookValue += touch.delta;
    // The drag is already a distance covered since the last frame, so it is scaled by the fixed
    // step; the frame's own time would make the turn depend on the frame rate.
    lookValue *= sensitivity * static_cast<float>(Time::fixedDeltaTime());
    Transform& body = transform();
    horizontalAxis = body.localEulerAngles().y + lookValue.x;
    // A positive y lowers the angle. From -80 a lookValue.y of 15 would give -95 and is held at
    // -90, so the camera cannot tip over backwards.
    verticalAxis = std::clamp(verticalAxis - lookValue.y, upVerticalLook, downVerticalLook);
    // Yaw goes to the body and pitch to the camera alone, so forward in Movement stays level
    // however far the view is tilted.
    body.SetLocalEulerAngles(Vector3(0, horizontalAxis, 0));
    if (Transform* cameraTransform = playerCameraTransform.Get())
        cameraTransform->SetLocalEulerAngles(Vector3(verticalAxis, 0, 0));
}

}  // namespace nw::game
