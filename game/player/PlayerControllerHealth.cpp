// Health, damage, the struggle relay and death.
#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/player/CameraShakeManager.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInputAction.h"
#include "game/player/SplatterBloodUIManager.h"
#include "game/player/states/PlayerBaseState.h"
#include "game/scenes/TransitionManager.h"

namespace nw::game {
namespace {

// Keeps health as an absolute number and shows it as a fraction of maximumHealth_ on the bar and
// the indicator. The setters here only change the number and redraw, while TakeDamage adds the hit
// effects and moves the player to the dead state at 0 or below. Death has two parts, a toppling
// camera copy and a delayed ending, and ResetCameraFromFalling undoes both. Struggle handlers are
// relayed to the input action, with the icon following whether any are bound.
void CopyCameraSettings(const Camera& from, Camera& to) {
    to.fieldOfView = from.fieldOfView;
    to.nearClipPlane = from.nearClipPlane;
    to.farClipPlane = from.farClipPlane;
    to.orthographic = from.orthographic;
    to.orthographicSize = from.orthographicSize;
    to.depth = from.depth;
    to.clearFlags = from.clearFlags;
    to.backgroundColor = from.backgroundColor;
    to.cullingMask = from.cullingMask;
    to.renderPostProcessing = from.renderPostProcessing;
    to.rect = from.rect;
    to.SetTargetTexture(from.targetTexture());
}

}  // namespace

float PlayerController::maximumHealthAbility() const {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    const int pips = prefs ? prefs->GetInt(IntPrefsEnum::PlayerData_Ability_Health_Pip) : 0;
    // Each pip adds 10 to a base of 100, so 3 pips give 130; without saved preferences the result
    // is 100. This only computes the value and leaves maximumHealth_ as it is.
    return static_cast<float>(pips) * 10 + 100;
}

// Not clamped: it goes below 0 after a blow larger than the health left, and above 1 if
// SetHealthFix sets more than the maximum. maximumHealth_ must not be 0.
float PlayerController::HealthPercentage() const { return health / maximumHealth_; }

int PlayerController::HealthPercentageToHealth(float percentage) const {
    // The percentage is a fraction, not a number up to 100, and the result is cut towards zero:
    // with a maximum of 130, 0.25 gives 32.5 and so 32.
    return static_cast<int>(std::trunc(maximumHealth_ * percentage));
}

void PlayerController::Fullhealth() {
    health = std::trunc(maximumHealth_);
    UpdateHealthStatus();
}

void PlayerController::SetHealth(float percentage) {
    health = std::trunc(maximumHealth_ * percentage);
    UpdateHealthStatus();
}

void PlayerController::SetHealthFix(float value) {
    // Taken as given, with no rounding or limit. Like the other setters it does not switch state,
    // so setting 0 here empties the bar without starting the death sequence.
    health = value;
    UpdateHealthStatus();
}

void PlayerController::UpdateHealthStatus() {
    // The bar cannot show more than full or less than empty; neither can the indicator.
    const float shown = std::clamp(health / maximumHealth_, 0.f, 1.f);
    if (ui::Image* bar = healthStatusImage.Get()) bar->fillAmount = shown;
    // The indicator's rate runs opposite to health: 1 when full, 2 at half and 3 when empty.
    if (Animator* indicator = statusHealthAnimator.Get()) indicator->SetFloat(healthRateHash, 3 - 2 * shown);
}

void PlayerController::TakeDamage(float damage) {
    health -= damage;
    if (SplatterBloodUIManager* blood = SplatterBloodUIManager::Instance()) blood->AddSplatter();
    if (CameraShakeManager* shake = CameraShakeManager::Instance())
        shake->StartShake(damageShakeDuration, damageShakeMagnitude);
    // Drawn before the state check, so the bar already shows empty when the dead state's entry
    // runs.
    UpdateHealthStatus();
    // A blow that still lands on the dead does not drop a second camera or ask for the ending again.
    if (IsDead() && currentState != deadState.get()) SwitchState(*deadState);
}

void PlayerController::StartStruggle(InputHandler handler) {
    InputAction& struggle = playerInputAction_->Player().Struggle();
    struggle.performed += std::move(handler);
    // The icon follows the number of bound handlers, not this call, so it stays right when several
    // sources struggle with the player at once.
    if (GameObject* icon = struggleIcon.Get()) icon->SetActive(struggle.performed.size() > 0);
}

void PlayerController::StopStruggle(const InputHandler& handler) {
    InputAction& struggle = playerInputAction_->Player().Struggle();
    // The handler must equal the one given to StartStruggle. The icon goes out only when the last
    // handler is removed.
    struggle.performed -= handler;
    if (GameObject* icon = struggleIcon.Get()) icon->SetActive(struggle.performed.size() > 0);
}

void PlayerController::SetAnimatorStruggle(float speed) {
    Animator* animator = characterAnimator.Get();
    if (!animator) return;
    animator->SetTrigger(struggleHash);
    // Speed 0 plays at the normal factor of 1, and 5 gives 1.5.
    animator->SetFloat(struggleSpeedHash, speed / 10 + 1);
}

void PlayerController::ResetCameraHolder() {
    if (Transform* holder = cameraHolder.Get()) {
        // Takes effect at once and also turns the movement's camera to the front.
        // SmoothResetCameraHolder eases only the holder back, over half a second, and leaves the
        // movement alone.
        holder->SetLocalPosition(Vector3(0));
        holder->SetLocalRotation(math::Identity());
    }
    if (MovementController* movement = movementController.Get()) movement->ResetCameraToFront();
}

void PlayerController::SmoothResetCameraHolder() {
    Transform* holder = cameraHolder.Get();
    if (!holder) return;
    Tween::MoveLocal(*holder, Vector3(0), 0.5f).Ease(EaseType::easeInQuad);
    Tween::RotateLocal(*holder, math::Identity(), 0.5f).Ease(EaseType::easeInQuad);
}

void PlayerController::ResetCameraFromFalling() {
    if (GameObject* fall = cameraFall_.Get()) Destroy(fall);
    cameraFall_ = nullptr;
    // A player brought back must not be sent to the dead ending afterwards.
    Tween::Cancel(deadEndingCallId_);
    deadEndingCallId_ = 0;
    // SpawnCameraFall switched the rig off, so the player's own view returns only through this
    // step.
    if (Transform* holder = cameraHolder.Get()) holder->gameObject().SetActive(true);
}

// The view continues from a copy of the camera rig that topples to the floor.
void PlayerController::SpawnCameraFall() {
    Transform* holder = cameraHolder.Get();
    if (!holder) return;
    Engine& world = engine();
    // Only the holder and the main camera are rebuilt, not the rest of the rig. World poses are
    // copied, so the picture does not jump when the view changes over.
    GameObject& fall = world.CreateGameObject(holder->gameObject().name(), mainScene.Get());
    fall.SetLayer(holder->gameObject().layer());
    fall.transform().SetPositionAndRotation(holder->position(), holder->rotation());
    if (const Camera* source = mainCamera.Get()) {
        const GameObject& sourceObject = source->gameObject();
        GameObject& view = world.CreateGameObject(sourceObject.name(), &fall.transform());
        view.SetTag(sourceObject.tag());
        view.SetLayer(sourceObject.layer());
        view.transform().SetPositionAndRotation(source->transform().position(),
                                                source->transform().rotation());
        CopyCameraSettings(*source, view.AddComponent<Camera>());
        // The listener is carried over only if the original camera had one, so hearing moves with
        // the view.
        if (sourceObject.GetComponent<AudioListener>()) view.AddComponent<AudioListener>();
    }
    cameraFall_ = &fall;

    // The original is switched off only after its pose and settings have been read, so the copy
    // takes over the view.
    holder->gameObject().SetActive(false);

    fall.AddComponent<BoxCollider>().SetSize(Vector3(cameraFallBoxSize));
    fall.AddComponent<Rigidbody>().AddForce(cameraFallImpulse, ForceMode::Impulse);
}

void PlayerController::AskDeadEnding() {
    // A new request replaces a pending one, so at most one ending is waiting. The id is kept so
    // that bringing the player back can cancel it.
    Tween::Cancel(deadEndingCallId_);
    deadEndingCallId_ = Tween::DelayedCall(*this, deadEndingDelay, [] {
                            // Looked up when the delay ends, not when it starts, so a manager
                            // created or removed in between is taken into account.
                            if (TransitionManager* transition = TransitionManager::Instance()) {
                                transition->SetTransitionOnSceneManager(
                                    TransitionType::Black, SceneManagerEnum::Ending_Dead, [] {}, [] {});
                            } else {
                                Log::Warning(
                                    "Player: the dead ending Ending_Dead is due, but no transition "
                                    "manager exists to load it");
                            }
                        }).Id();
}

}  // namespace nw::game
