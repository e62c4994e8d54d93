/*
 * Runs the flashlight through two state objects, with Update calling whichever one the
 * current-state pointer names. Awake has to come first, since it creates both states and reads the
 * light's configured angles and intensity, to which the glare and the flicker return. The step for
 * the lit state checks the charge, sets or flickers the brightness, drains the battery and then
 * aims the glare; the step for the dark state only recovers a little charge. The remaining charge
 * drives the gauge, the flicker and the switch-off.
 */
#include "game/player/FlashlightController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "game/core/RandomHelper.h"
#include "game/player/AbilityValue.h"
#include "game/player/states/FlashlightBaseState.h"
#include "game/shared/contracts/IGlareable.h"

namespace nw::game {

FlashlightController::FlashlightController() = default;
FlashlightController::~FlashlightController() = default;

void FlashlightController::Awake() {
    flashlightOffState_ = std::make_unique<FlashlightOffState>(*this);
    flashlightOnState_ = std::make_unique<FlashlightOnState>(*this);
    dimmedLightChecker = TimeChecker();
    // Read before any flicker or glare changes the light, because these values are the levels both
    // effects go back to. With no light set they stay 0.
    if (const Light* light = flashLight.Get()) {
        initializeLightInnerSpot = light->innerSpotAngle;
        initializeLightOuterSpot = light->spotAngle;
        maximumFlashlightIntensity = light->intensity;
    }
    // The level is read once at creation, and the battery starts full: level 2 gives 120.
    maximumBattery = AbilityValue(IntPrefsEnum::PlayerData_Ability_Flashlight_Pip);
    remainingBattery = maximumBattery;
}

void FlashlightController::Start() { SwitchOffState(false); }

void FlashlightController::Update() {
    if (flashlightBaseState_) flashlightBaseState_->UpdateState();
}

void FlashlightController::SwitchState(FlashlightBaseState* state, bool isEnablePlayAudio) {
    // Asked for before the creation step: there is nothing to switch yet.
    if (!state) return;
    // The entry runs before the pointer moves, so during it flashlightBaseState() still returns
    // the previous state, or null on the first switch.
    state->InitializeState(isEnablePlayAudio);
    flashlightBaseState_ = state;
}

void FlashlightController::SwitchFlashlight() {
    // With no current state after Awake, the first press switches on. Before Awake both pointers
    // are null and compare equal, and SwitchState then ignores the null off state.
    if (flashlightBaseState_ == flashlightOnState_.get())
        SwitchOffState(true);
    else
        SwitchOnState(true);
}

void FlashlightController::SwitchOffState(bool isEnablePlayAudio) {
    SwitchState(flashlightOffState_.get(), isEnablePlayAudio);
}

void FlashlightController::SwitchOnState(bool isEnablePlayAudio) {
    SwitchState(flashlightOnState_.get(), isEnablePlayAudio);
}

void FlashlightController::AddBattery() {
    if (AudioSource* source = flashlightSource.Get(); source && rechargeClip)
        source->PlayOneShot(rechargeClip);
    // Only flicker sequences run on this component.
    StopAllSequences();
    // Has to follow the stop: a fade still running would overwrite the full brightness on its next
    // frame.
    SetBattery(1);
}

// With a maximum of 120, a share of 0.5 gives 60, 1.5 gives 180 held to 120, and a negative share
// gives 0.
void FlashlightController::SetBattery(float percentage) {
    // The charge stays within the battery, whatever share is asked for.
    remainingBattery =
        std::clamp(static_cast<float>(BatteryPercentageToBatteryRemaining(percentage)), 0.f, maximumBattery);
    UpdateBatteryImage();
    SetIntensity(maximumFlashlightIntensity);
}

// A share from 0 to 1, not a number out of 100. The division relies on maximumBattery being above
// zero, and AbilityValue returns at least 100.
float FlashlightController::BatteryPercentage() const { return remainingBattery / maximumBattery; }

int FlashlightController::BatteryPercentageToBatteryRemaining(float percentage) const {
    // Multiplied in float, so that a share such as 0.7 of 100 gives 70, not 69.
    const double charge = static_cast<double>(maximumBattery * percentage);
    if (!(charge == charge)) return 0;  // NaN
    // Held to the range of int before the cast, since converting a double outside it is undefined.
    // The clamp would let NaN through, which is why that is handled first.
    return static_cast<int>(
        std::clamp(std::trunc(charge), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

bool FlashlightController::IsBatteryLow() const { return remainingBattery < lowBatteryThreshold; }
bool FlashlightController::IsBatteryEmpty() const { return remainingBattery <= 0; }
bool FlashlightController::IsBatteryOnNaturalRecharge() const {
    return remainingBattery < naturalMaximumBattery;
}

// At 1.25 per second a charge of 100 lasts 80 seconds.
void FlashlightController::ReduceBattery() {
    remainingBattery = std::clamp(remainingBattery - reduceRate * static_cast<float>(Time::deltaTime()), 0.f,
                                  maximumBattery);
}

void FlashlightController::NaturalRechargeBattery() {
    remainingBattery = std::clamp(
        remainingBattery + naturalRechargeRate * static_cast<float>(Time::deltaTime()), 0.f, maximumBattery);
}

void FlashlightController::UpdateOnState() {
    UpdateBatteryImage();
    if (IsBatteryEmpty()) {
        SwitchOffState(true);
        if (AudioSource* source = flashlightSource.Get(); source && blinkingClip)
            source->PlayOneShot(blinkingClip);
        // Leaves before the drain and the glare, so a light that has just gone out blinds nobody.
        return;
    }
    // At 15 or more, full brightness is written each frame. Below that the intensity is left to
    // the fades, which such a write would wipe out.
    if (IsBatteryLow())
        CheckDimmedLight();
    else
        SetIntensity(maximumFlashlightIntensity);
    ReduceBattery();
    GlareToEnemy();
}

void FlashlightController::UpdateOffState() {
    // Tested before charge is added, so the last step can pass the limit of 10 by one frame's
    // gain. Recovery from empty takes about 10 seconds.
    if (!IsBatteryOnNaturalRecharge()) return;
    UpdateBatteryImage();
    NaturalRechargeBattery();
}

void FlashlightController::CheckDimmedLight() {
    if (!dimmedLightChecker.IsUpdatingTime()) return;
    // Each gap is drawn anew, and its minimum of 1.05 s is a little longer than a fade, so one
    // normally ends before the next begins.
    dimmedLightChecker.duration = RandomHelper::Range(minimumDimmedLightInterval, maximumDimmedLightInterval);
    StartDimmedLighting();
}

void FlashlightController::StartDimmedLighting() { StartSequence(DimmedLighting()); }

Sequence FlashlightController::DimmedLighting() {
    // Successive fades alternate: a light at exactly the dim level goes up to full, and one at
    // another level goes down to dim.
    const float start = Intensity();
    const float target =
        start == dimmedFlashlightIntensity ? maximumFlashlightIntensity : dimmedFlashlightIntensity;
    float elapsed = 0;
    while (elapsed <= 1) {
        elapsed += static_cast<float>(Time::deltaTime());
        SetIntensity(start + (target - start) * std::clamp(elapsed, 0.f, 1.f));
        co_await NextFrame();
    }
    // Lands on the exact target, because the next fade picks its direction by comparing with ==.
    SetIntensity(target);
}

void FlashlightController::GlareToEnemy() {
    bool restsOnEnemy = false;
    if (const Camera* camera = mainCamera.Get()) {
        const Ray ray = camera->ViewportPointToRay(Vector3(0.5f, 0.5f, 0));
        const auto hit = PhysicsWorld::Of(engine()).Raycast(ray, glareEnemyDistance);
        GameObject* enemy = hit ? hit->gameObject.Get() : nullptr;
        if (IGlareable* glareable = enemy ? enemy->GetComponent<IGlareable>() : nullptr) {
            const Transform& enemyTransform = enemy->transform();
            // The angle between the enemy's forward direction and the line to the flashlight: 0
            // when it looks straight here, 180 when its back is turned.
            const float angle =
                math::Angle(transform().position() - enemyTransform.position(), enemyTransform.forward());
            // Only an enemy that faces the player is blinded; the beam narrows on it either way.
            if (angle < glareFacingAngle) glareable->Glare();
            restsOnEnemy = true;
        }
    }
    const float delta = static_cast<float>(Time::deltaTime());
    ChangeInnerOuterAngle(restsOnEnemy ? delta : -delta);
}

void FlashlightController::ChangeInnerOuterAngle(float deltaTime) {
    // Despite its name this holds seconds, from 0 to 0.5, not an angle. After 0.25 s on an enemy t
    // is 0.5, so an inner angle of 35.5 has narrowed halfway to 25.5, giving 30.5. Looking away
    // runs it back at the same speed.
    currentLightInnerSpot = std::clamp(currentLightInnerSpot + deltaTime, 0.f, maximumGlareFillTime);
    const float t = currentLightInnerSpot / maximumGlareFillTime;
    if (Light* light = flashLight.Get()) {
        light->innerSpotAngle =
            initializeLightInnerSpot + (glareLightInnerSpot - initializeLightInnerSpot) * t;
        light->spotAngle = initializeLightOuterSpot + (glareLightOuterSpot - initializeLightOuterSpot) * t;
    }
}

void FlashlightController::SetLightActive(bool active) {
    if (Light* light = flashLight.Get()) light->gameObject().SetActive(active);
}

void FlashlightController::PlaySwitchClip(const AudioClipRef& clip, bool isEnablePlayAudio) {
    AudioSource* source = flashlightSource.Get();
    if (!source) return;
    // The clip is assigned even for a silent switch; only the playing depends on the flag.
    source->clip = clip;
    if (isEnablePlayAudio && clip) source->Play();
}

void FlashlightController::UpdateBatteryImage() {
    if (ui::Image* image = flashlightBatteryImage.Get())
        image->fillAmount = remainingBattery / maximumBattery;
}

void FlashlightController::SetIntensity(float intensity) {
    if (Light* light = flashLight.Get()) light->intensity = intensity;
}

float FlashlightController::Intensity() const {
    const Light* light = flashLight.Get();
    return light ? light->intensity : 0;
}

}  // namespace nw::game
