#pragma once
// The level designers' walker: looks at a level before the game's own player exists.
//
// It walks with the joystick (W/A/S/D, a gamepad's left stick; Shift or the left stick's press runs),
// looks with the locked pointer's look drag and the gamepad's right stick, falls onto the floor and
// stops at walls. Q (or the gamepad's north button) switches the flashlight; Tab (or select) shows
// and hides a small panel; Escape frees the pointer and a click takes it again.
//
// It uses the CharacterBody, the Camera and the Light content names, else the ones it finds (the
// body on its object, a camera below it, a light below the camera), and makes what is missing: a
// 1.8 m capsule of radius 0.3 with its feet at the object's position, a camera at eye height (tagged
// "MainCamera") and a soft-shadowed spot light. The body's object turns left and right; the camera tilts up
// and down.
//
// The panel is a template (`panelTemplate`) built under the viewer at its first frame. It needs a
// CanvasGroup at its root or below; the viewer fills the Text named "Status" and the filled Image
// named "Battery" when they are there. Its buttons call the viewer's operations by name.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace nw {
class Camera;
class CharacterBody;
class GameObject;
class InputActionAsset;
class Light;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace nw

namespace nw::levelviewer {

class LevelViewer : public Component {
public:
    Ref<CharacterBody> body;
    Ref<Camera> viewCamera;
    Ref<Light> flashlight;

    float walkSpeed = 2.2f;          // metres a second
    float runSpeed = 4.0f;           // while Shift is held
    float lookSensitivity = 0.12f;   // degrees per pixel of look drag
    float stickLookSpeed = 140;      // degrees a second at the right stick's full tilt
    float maxPitch = 85;             // degrees up and down
    float eyeHeight = 1.62f;         // the camera above the feet
    float flashlightIntensity = 13;  // the light's intensity while on (0 while off)
    bool flashlightOnAtStart = true;
    // The battery (0..1) drains while the light is on and recharges while it is off; empty, the
    // light goes out, and it comes on again only once the battery holds 5 %.
    float batteryDrainPerSecond = 1.0f / 240;
    float batteryRechargePerSecond = 0.1f;
    float panelFadeDuration = 0.2f;  // seconds of real time
    std::string panelTemplate = "templates/ui/viewer-panel.json";
    bool lockPointerAtStart = true;

    // Operations content can call.
    void ToggleFlashlight();
    void TogglePanel();
    void ShowPanel();
    void HidePanel();  // and takes the pointer again
    void ResetToSpawn();

    float yaw() const { return yaw_; }      // degrees about up, 0 facing +Z
    float pitch() const { return pitch_; }  // degrees, positive looking down
    bool flashlightOn() const { return flashlightOn_; }
    float battery() const { return battery_; }
    bool panelShown() const { return panelShown_; }
    GameObject* panel() const;
    Vector3 spawnPosition() const { return spawnPosition_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MakeMissingParts();
    void BuildPanel();
    void MakeControls();
    void TakePointerOnClick();
    void FreePointer();
    void Look();
    void Walk();
    void DrainBattery();
    void RefreshPanel();
    void SetFlashlight(bool on);
    void FadePanel(bool shown);
    void HidePanelKeepingPointer();
    void LockPointer(bool locked);
    void ApplyRotation();

    Ref<GameObject> panel_;
    Ref<ui::CanvasGroup> panelGroup_;
    Ref<ui::Text> statusText_;
    Ref<ui::Image> batteryBar_;
    int fadeTween_ = 0;

    float yaw_ = 0;
    float pitch_ = 0;
    bool flashlightOn_ = false;
    float battery_ = 1;
    bool panelShown_ = false;
    float smoothedFrameTime_ = 1.0f / 60;
    Vector3 spawnPosition_{0, 0, 0};
    float spawnYaw_ = 0;
    bool touchTracking_ = false;

    // The toggle keys as button actions: each press counts once, however short or however slow
    // the frame.
    std::shared_ptr<InputActionAsset> controls_;
};

}  // namespace nw::levelviewer
