#pragma once
// The player's flashlight: switched on it drains its battery, flickers when the battery runs low,
// dies when it is empty, and blinds the glare-sensitive enemy its beam rests on (IGlareable). Off, a
// nearly empty battery slowly recovers a little charge. Battery items refill it (AddBattery).
//
//   flashlight->SwitchFlashlight();        // the "Light Source" button
//   flashlight->SwitchOffState(false);     // silently, when the player is disabled
//   flashlight->mainCamera = camera;       // the player hands over its camera on its first frame
//
// The battery runs on scaled time, so it does not drain while the game is paused.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/core/TimeChecker.h"

namespace nw {
class AudioSource;
class Camera;
class Light;
namespace ui {
class Image;
}
}  // namespace nw

namespace nw::game {

class FlashlightBaseState;
class FlashlightOffState;
class FlashlightOnState;

class FlashlightController : public Component {
public:
    // Before the player controller, whose states switch the light.
    static constexpr int kExecutionOrder = -10;

    // Configured.
    Ref<Light> flashLight;
    Ref<ui::Image> flashlightBatteryImage;
    Ref<AudioSource> flashlightSource;
    AudioClipRef onSwitchClip;
    AudioClipRef offSwitchClip;
    AudioClipRef rechargeClip;
    AudioClipRef blinkingClip;
    AudioClipRef glareAttackClip;

    // Fixed.
    static constexpr float reduceRate = 1.25f;
    static constexpr float naturalRechargeRate = 1;
    static constexpr float naturalMaximumBattery = 10;
    static constexpr float dimmedFlashlightIntensity = 5;
    static constexpr float minimumDimmedLightInterval = 1.05f;
    static constexpr float maximumDimmedLightInterval = 2.5f;
    static constexpr float glareEnemyDistance = 5;
    static constexpr float glareLightInnerSpot = 25.5f;
    static constexpr float glareLightOuterSpot = 47;
    static constexpr float maximumGlareFillTime = 0.5f;
    // Below this charge the light flickers.
    static constexpr float lowBatteryThreshold = 15;
    // An enemy whose forward direction is this far or further from the player is not blinded.
    static constexpr float glareFacingAngle = 80;

    // Run-time state.
    float remainingBattery = 100;
    float maximumBattery = 100;
    bool isFlashlightOn = false;
    float maximumFlashlightIntensity = 0;
    Ref<Camera> mainCamera;
    float initializeLightInnerSpot = 0;
    float initializeLightOuterSpot = 0;
    float currentLightInnerSpot = 0;
    TimeChecker dimmedLightChecker;

    FlashlightController();
    ~FlashlightController() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The current state (none before the first frame) and one of each.
    FlashlightBaseState* flashlightBaseState() const { return flashlightBaseState_; }
    FlashlightOffState* flashlightOffState() const { return flashlightOffState_.get(); }
    FlashlightOnState* flashlightOnState() const { return flashlightOnState_.get(); }

    // Off if on, on if off, with the switch sound.
    void SwitchFlashlight();
    // The state's entry runs (again, if it is already current), then it is current.
    void SwitchOffState(bool isEnablePlayAudio);
    void SwitchOnState(bool isEnablePlayAudio);
    // The recharge sound, no more flickers, a full battery at full brightness.
    void AddBattery();
    // Battery = maximumBattery × percentage, truncated; full brightness.
    void SetBattery(float percentage);
    float BatteryPercentage() const;
    int BatteryPercentageToBatteryRemaining(float percentage) const;
    bool IsBatteryLow() const;
    bool IsBatteryEmpty() const;
    bool IsBatteryOnNaturalRecharge() const;
    // Blinds the glare-sensitive enemy in the centre of the view and narrows the beam on it.
    void GlareToEnemy();
    void ReduceBattery();
    void NaturalRechargeBattery();
    void StartDimmedLighting();

    // The states' steps and what their entries set.
    void UpdateOnState();
    void UpdateOffState();
    void SetLightActive(bool active);
    void PlaySwitchClip(const AudioClipRef& clip, bool isEnablePlayAudio);

    // Starts a flicker when the time between flickers is over.
    void CheckDimmedLight();
    // Moves the cone towards (plus) or away from (minus) the glare angles.
    void ChangeInnerOuterAngle(float deltaTime);

private:
    void SwitchState(FlashlightBaseState* state, bool isEnablePlayAudio);
    void UpdateBatteryImage();
    void SetIntensity(float intensity);
    float Intensity() const;
    // One fade of the light to dim or back to full over about a second.
    Sequence DimmedLighting();

    std::unique_ptr<FlashlightOffState> flashlightOffState_;
    std::unique_ptr<FlashlightOnState> flashlightOnState_;
    FlashlightBaseState* flashlightBaseState_ = nullptr;  // one of the two above
};

}  // namespace nw::game
