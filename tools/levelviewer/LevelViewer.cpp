/*
 * Lets a person walk through a level with a body, a camera and a flashlight, and shows a small
 * status panel. Awake completes the parts, binds the keys and applies the starting rotation and
 * light; Start then records the spawn point and builds the panel. Each Update turns the view,
 * moves the body, runs the battery and refreshes the panel, in that order. Heading and pitch live
 * in yaw_ and pitch_, and ApplyRotation writes them to the transforms. Key presses arrive outside
 * Update through input actions, and panel changes meet in FadePanel, which keeps panelShown_ in
 * step with the fade.
 */
#include "tools/levelviewer/LevelViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputService.h"
#include "engine/physics/CharacterBody.h"
#include "engine/platform/ApplicationServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"

namespace nw::levelviewer {

namespace {

constexpr float kBodyHeight = 1.8f;
constexpr float kBodyRadius = 0.3f;
constexpr float kStickDeadzone = 0.15f;
constexpr float kMinimumCharge = 0.05f;  // to switch the flashlight on

// Degrees in (-180, 180], so a turned object reads as a small signed angle.
float SignedAngle(float degrees) {
    // fmod keeps the sign of its input, so both ends need a correction: 350 becomes -10, -190
    // becomes 170, and 540 stays at 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

// Searches depth first and returns the first match, or null. The root's own name is not tested,
// and with duplicate names the earlier branch wins.
Transform* FindDescendant(Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

template <class T>
T* ComponentNamed(Transform& root, std::string_view name) {
    // Only the first object of that name is examined; if it lacks the component the result is
    // null, even if a later namesake has one.
    Transform* t = FindDescendant(root, name);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

GameObject* LevelViewer::panel() const { return panel_.Get(); }

void LevelViewer::Awake() {
    // The parts come first, because the pitch, the rotation and the flashlight state below are all
    // read from or written to them.
    MakeMissingParts();
    MakeControls();
    yaw_ = SignedAngle(transform().eulerAngles().y);
    // The signed angle matters for the clamp: a camera tilted up by 10 degrees can read as 350,
    // which would otherwise be clamped to maxPitch and look down.
    pitch_ = viewCamera
                 ? std::clamp(SignedAngle(viewCamera->transform().localEulerAngles().x), -maxPitch, maxPitch)
                 : 0;
    ApplyRotation();
    SetFlashlight(flashlightOnAtStart);
}

// Each part is taken from content if set, else searched for, else made. The order is fixed: the
// flashlight is looked for and made below the camera, so the camera must exist by then.
void LevelViewer::MakeMissingParts() {
    if (!body) body = GetComponent<CharacterBody>();
    if (!body) {
        auto& made = gameObject().AddComponent<CharacterBody>();
        made.SetHeight(kBodyHeight);
        made.SetRadius(kBodyRadius);
        // Half the height, 0.9, lifts the capsule so that its lower end sits at the object's
        // origin.
        made.SetCenter(Vector3(0, kBodyHeight / 2, 0));
        body = made;
    }
    if (!viewCamera) viewCamera = gameObject().GetComponentInChildren<Camera>();
    if (!viewCamera) {
        GameObject& eye = engine().CreateGameObject("Eye", &transform());
        eye.SetTag("MainCamera");
        auto& camera = eye.AddComponent<Camera>();
        camera.fieldOfView = 62;
        camera.nearClipPlane = 0.05f;
        camera.farClipPlane = 60;
        viewCamera = camera;
    }
    Transform& eye = viewCamera->transform();
    // Applies to a camera from content as well as a new one: its height is replaced by eyeHeight,
    // while its x and z offsets are kept.
    eye.SetLocalPosition(Vector3(eye.localPosition().x, eyeHeight, eye.localPosition().z));

    if (!flashlight) flashlight = viewCamera->gameObject().GetComponentInChildren<Light>(true);
    if (!flashlight) {
        // Held low in the right hand, so its shadows show beside what it lights.
        GameObject& lamp = engine().CreateGameObject("Flashlight", &eye);
        lamp.transform().SetLocalPosition(Vector3(0.28f, -0.26f, 0.2f));
        lamp.transform().SetLocalEulerAngles(Vector3(1, -3, 0));
        auto& light = lamp.AddComponent<Light>();
        light.type = LightType::Spot;
        light.color = Color{1.0f, 0.94f, 0.82f, 1};
        light.intensity = flashlightIntensity;
        light.range = 28;
        light.spotAngle = 70;
        light.innerSpotAngle = 22;
        light.shadows = LightShadows::Soft;
        flashlight = light;
    }
}

void LevelViewer::OnEnable() {
    // controls_ stays empty until MakeControls has run, hence the test here and in OnDisable.
    if (controls_) controls_->Enable();
    // The look drag comes as a touch; the list reads empty unless someone tracks touches.
    if (auto* input = InputService::Current(); input && !touchTracking_) {
        input->EnableTouchTracking();
        touchTracking_ = true;
    }
}

void LevelViewer::OnDisable() {
    if (controls_) controls_->Disable();
    // touchTracking_ pairs each request with one release. It is cleared even when no input service
    // is left, so the next OnEnable asks again.
    if (auto* input = InputService::Current(); input && touchTracking_) input->DisableTouchTracking();
    touchTracking_ = false;
}

void LevelViewer::Start() {
    // Taken before the first Update can move the body; ResetToSpawn returns to these values.
    spawnPosition_ = body->transform().position();
    spawnYaw_ = yaw_;
    BuildPanel();
    if (lockPointerAtStart) LockPointer(true);
}

void LevelViewer::BuildPanel() {
    if (panelTemplate.empty()) return;
    if (!content::HasLibrary()) {
        Log::Warning(DebugName() + ": no content library, so no panel");
        return;
    }
    try {
        GameObject& built = Instantiate(*content::LoadTemplate(panelTemplate), &transform());
        panel_ = built;
        panelGroup_ = built.GetComponentInChildren<ui::CanvasGroup>(true);
        statusText_ = ComponentNamed<ui::Text>(built.transform(), "Status");
        batteryBar_ = ComponentNamed<ui::Image>(built.transform(), "Battery");
    } catch (const std::exception& e) {
        // The viewer still walks; only its panel is missing.
        Log::Error(DebugName() + ": the panel could not be built: " + e.what());
        return;
    }
    // Without a group ShowPanel returns early, so panelShown_ stays false and the status text is
    // never written.
    if (!panelGroup_) Log::Warning(DebugName() + ": the panel " + panelTemplate + " has no CanvasGroup");
    if (panelGroup_) panelGroup_->Show(false);
    RefreshPanel();
}

void LevelViewer::Update() {
    // Looking comes before walking, so a step follows the heading of this same frame.
    Look();
    Walk();
    DrainBattery();
    const float dt = static_cast<float>(engine().clock.unscaledDeltaTime);
    // Moves a tenth of the way to the newest frame time: from 16.7 ms, one frame of 50 ms gives 20
    // ms. Unscaled time keeps the figure true when game time is slowed.
    if (dt > 0) smoothedFrameTime_ += (dt - smoothedFrameTime_) * 0.1f;
    RefreshPanel();
}

void LevelViewer::MakeControls() {
    InputActionMapData map;
    map.name = "Viewer";
    // Adds one action and a binding for each path. The binding finds its action by name, so the
    // same string goes into both.
    const auto add = [&map](std::string action, std::vector<std::string> paths) {
        InputActionData data;
        data.name = action;
        map.actions.push_back(data);
        for (auto& path : paths) {
            InputBinding binding;
            binding.path = std::move(path);
            binding.action = action;
            map.bindings.push_back(std::move(binding));
        }
    };
    add("Flashlight", {"<Keyboard>/q", "<Gamepad>/buttonNorth"});
    add("Panel", {"<Keyboard>/tab", "<Gamepad>/select"});
    add("FreePointer", {"<Keyboard>/escape"});
    add("TakePointer", {"<Mouse>/leftButton"});
    InputActionAssetData data;
    data.name = "LevelViewer";
    data.maps.push_back(std::move(map));
    controls_ = InputActionAsset::Create(data, "level viewer controls");
    // Lookups use the map name, a slash and the action name. They are dereferenced unchecked, so a
    // renamed action must be changed here and in its add call together.
    controls_->FindAction("Viewer/Flashlight")->performed +=
        InputHandler(this, &LevelViewer::ToggleFlashlight);
    controls_->FindAction("Viewer/Panel")->performed += InputHandler(this, &LevelViewer::TogglePanel);
    controls_->FindAction("Viewer/FreePointer")->performed += InputHandler(this, &LevelViewer::FreePointer);
    controls_->FindAction("Viewer/TakePointer")->performed +=
        InputHandler(this, &LevelViewer::TakePointerOnClick);
}

void LevelViewer::FreePointer() {
    // HidePanel would lock the pointer again, so the variant that leaves it alone is used.
    HidePanelKeepingPointer();
    LockPointer(false);
}

void LevelViewer::TakePointerOnClick() {
    auto* input = InputService::Current();
    // While the panel is shown a click belongs to it, and a pointer already locked needs nothing.
    if (!input || panelShown_ || input->pointerLocked()) return;
    // A click into the level takes the pointer back; one on an interface element is that element's.
    if (input->IsPointerOverElement(input->mousePosition(), InputService::kMouseTouchId)) return;
    LockPointer(true);
}

void LevelViewer::Look() {
    auto* input = InputService::Current();
    if (!input) return;
    Vector2 degrees{0};
    // A drag is already a distance, so it is not multiplied by time: 100 pixels give 12 degrees at
    // the default sensitivity. The stick is a rate and needs the frame time: full tilt for 1/60 s
    // gives about 2.3 degrees.
    for (const Touch& touch : input->activeTouches())
        if (touch.touchId == InputService::kLookTouchId) degrees += touch.delta * lookSensitivity;
    const Vector2 stick = input->ReadControl("<Gamepad>/rightStick");
    if (glm::length(stick) > kStickDeadzone)
        degrees += stick * stickLookSpeed * static_cast<float>(engine().clock.unscaledDeltaTime);
    if (degrees == Vector2(0)) return;
    // Screen y grows upwards: a drag up looks up, which is a smaller pitch.
    yaw_ = SignedAngle(yaw_ + degrees.x);
    pitch_ = std::clamp(pitch_ - degrees.y, -maxPitch, maxPitch);
    ApplyRotation();
}

void LevelViewer::ApplyRotation() {
    // Only the heading goes to the body, which keeps the capsule upright; the pitch is local to
    // the camera.
    Transform& rig = body ? body->transform() : transform();
    rig.SetRotation(math::Euler(0, yaw_, 0));
    if (viewCamera) viewCamera->transform().SetLocalEulerAngles(Vector3(pitch_, 0, 0));
}

void LevelViewer::Walk() {
    if (!body) return;
    Vector2 stick{0};
    bool run = false;
    if (auto* input = InputService::Current()) {
        stick = input->joystick();
        run = input->IsKeyPressed("leftShift") || input->IsKeyPressed("rightShift") ||
              input->IsControlPressed("<Gamepad>/leftStickPress");
    }
    // Direction comes from the yaw alone, so looking up or down does not change the walking speed
    // or lift the step.
    const Quaternion facing = math::Euler(0, yaw_, 0);
    const Vector3 direction = facing * math::Right * stick.x + facing * math::Forward * stick.y;
    // SimpleMove also when standing still: it keeps the body falling onto the floor.
    body->SimpleMove(direction * (run ? runSpeed : walkSpeed));
}

void LevelViewer::DrainBattery() {
    const float dt = static_cast<float>(engine().clock.deltaTime);
    if (flashlightOn_) {
        // With the defaults a full battery lasts 240 seconds and refills from empty in 10. This
        // runs on scaled time, unlike looking and the panel fade.
        battery_ = std::max(0.0f, battery_ - batteryDrainPerSecond * dt);
        if (battery_ <= 0) SetFlashlight(false);
    } else {
        battery_ = std::min(1.0f, battery_ + batteryRechargePerSecond * dt);
    }
}

void LevelViewer::RefreshPanel() {
    // The bar is updated even while the panel is hidden; the text is formatted only while it is
    // shown.
    if (batteryBar_) batteryBar_->fillAmount = battery_;
    if (!statusText_ || !panelShown_) return;
    // Rounded as shown, and never "-0.00".
    const auto shown = [](float v) { return std::round(v * 100) / 100 + 0.0f; };
    const Vector3 feet = body ? body->transform().position() : transform().position();
    const Vector3 p(shown(feet.x), shown(feet.y), shown(feet.z));
    // The lower bound avoids a division by zero and caps the display at 10000 fps.
    const int fps = static_cast<int>(std::lround(1.0f / std::max(smoothedFrameTime_, 1e-4f)));
    char line[160];
    // The signed yaw is shown as a compass-like value, so -90 prints as 270. The two escaped bytes
    // are the degree sign in UTF-8, and snprintf cuts the text to the buffer.
    std::snprintf(line, sizeof line,
                  "x %.2f  y %.2f  z %.2f   facing %.0f\xc2\xb0\nflashlight %s   battery %d%%   %d fps", p.x,
                  p.y, p.z, yaw_ < 0 ? yaw_ + 360 : yaw_, flashlightOn_ ? "on" : "off",
                  static_cast<int>(std::lround(battery_ * 100)), fps);
    // Assigning into the text's own buffer allocates nothing once it has grown.
    statusText_->text.assign(line);
}

void LevelViewer::ToggleFlashlight() {
    // An emptied battery keeps the light out until it has charged a little, so it does not flicker
    // on and off at the empty mark.
    if (!flashlightOn_ && battery_ < kMinimumCharge) return;
    SetFlashlight(!flashlightOn_);
}

void LevelViewer::SetFlashlight(bool on) {
    // The flag is set even when there is no light, so the battery follows the switch either way.
    flashlightOn_ = on;
    if (!flashlight) return;
    flashlight->intensity = on ? flashlightIntensity : 0;
    flashlight->SetEnabled(on);
}

void LevelViewer::TogglePanel() {
    if (panelShown_) {
        HidePanel();
    } else {
        ShowPanel();
    }
}

void LevelViewer::ShowPanel() {
    if (!panelGroup_) return;
    // FadePanel sets panelShown_ first; RefreshPanel would otherwise skip the status text.
    FadePanel(true);
    // Free, so the panel's button can be clicked.
    LockPointer(false);
    RefreshPanel();
}

void LevelViewer::HidePanel() {
    // Only the group is tested, so calling this with the panel already hidden still locks the
    // pointer.
    if (!panelGroup_) return;
    FadePanel(false);
    LockPointer(true);
}

void LevelViewer::HidePanelKeepingPointer() {
    // panelShown_ is true only after ShowPanel found a group, so FadePanel can rely on one here.
    if (panelShown_) FadePanel(false);
}

// The caller must make sure panelGroup_ is set, since it is dereferenced at once.
void LevelViewer::FadePanel(bool shown) {
    panelShown_ = shown;
    ui::CanvasGroup& group = *panelGroup_;
    // Touches go through a fading-out panel at once; a fading-in one catches them at once.
    group.interactable = shown;
    group.blocksRaycasts = shown;
    // A fade still running would keep writing alpha against the new one, so a quick second toggle
    // cancels it and fades from the current value.
    if (fadeTween_ != 0) Tween::Cancel(fadeTween_);
    fadeTween_ = 0;
    const float to = shown ? 1.0f : 0.0f;
    if (panelFadeDuration > 0) {
        fadeTween_ = ui::UiTween::Fade(group, to, panelFadeDuration).Unscaled().Id();
    } else {
        group.alpha = to;
    }
}

void LevelViewer::ResetToSpawn() {
    if (!body) return;
    body->transform().SetPosition(spawnPosition_);
    yaw_ = spawnYaw_;
    // The view returns level, not to the pitch it had at the start; battery and flashlight are
    // left as they are.
    pitch_ = 0;
    ApplyRotation();
}

void LevelViewer::LockPointer(bool locked) {
    auto* app = ApplicationServices::Current();
    if (!app) return;
    // Lock and visibility change together, so the pointer is visible exactly when it is free.
    app->SetPointerLocked(locked);
    app->SetPointerVisible(!locked);
}

}  // namespace nw::levelviewer
