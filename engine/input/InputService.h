#pragma once
// The input service: platform events in, action phases, touches and the on-screen joystick out.
// It runs first in every frame (the engine's input phase):
//
//   1. touches that ended or were canceled last frame leave the list; the rest turn stationary;
//      the mouse movement of the last frame returns to zero;
//   2. the events of the frame are applied in order: those of a playing script or replay, then those
//      queued by the platform (QueueEvent), after the ones queued by the interface last frame
//      (QueueSyntheticEvent); after each one every enabled action is brought up to date, running its
//      handlers;
//   3. held interactions (Hold, Tap) are timed on unscaled time.
//
// Desktop adaptations: W/A/S/D and a gamepad's left stick drive the on-screen joystick; while the
// pointer is locked (the platform pushes the lock through SetPointerLocked), mouse motion drives a
// look drag touch (kLookTouchId) held on the right part of the screen; while it is free, a left click
// is a tap (touch kMouseTouchId) and dragging with the button held is a touch drag. Real touches come
// as TouchEvents.
//
//   auto& input = engine.AddService<InputService>(engine);
//   input.QueueEvent(KeyEvent{"e", true});
//   input.StartRecording("run.input");            // or input.StartReplay("run.input");
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/core/ServiceOrder.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputTypes.h"
#include "engine/input/detail/InputControls.h"

namespace nw {

class Engine;
class InputActionAsset;
class InputRecorder;

struct InputServiceOptions {
    Vector2 screenSize{1280, 720};
    // Present from the start; a gamepad or touch screen joins with its first event or a DeviceEvent.
    std::vector<InputDevice> devices{InputDevice::Keyboard, InputDevice::Mouse};
};

class InputService final : public EngineService {
public:
    // Is this screen point over an interface element? The interface toolkit answers it.
    using PointerOverElementTest = std::function<bool(Vector2 screenPoint, int touchId)>;

    static constexpr int kMouseTouchId = 1000;             // the free pointer's click or drag
    static constexpr int kLookTouchId = 1001;              // the locked pointer's look drag
    static constexpr Vector2 kLookDragPoint{0.75f, 0.5f};  // where it sits, as fractions of the screen
    static constexpr float kStickDeadzone = 0.15f;         // of the gamepad stick on the joystick

    explicit InputService(Engine& engine, InputServiceOptions options = {});
    ~InputService() override;
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    // The current engine's input service, or none.
    static InputService* Current();

    int order() const override { return service_order::kInput; }
    void OnInput() override;

    // From the platform: applied in the next input phase, and recorded while recording.
    void QueueEvent(InputEvent event);
    // Derived from other input (the interface's on-screen buttons): applied in the next input phase,
    // never recorded, since a replay derives them again.
    void QueueSyntheticEvent(InputEvent event);

    // Input phases run so far; "this frame" for the actions.
    std::int64_t frame() const { return frame_; }
    // True while the frame's events are being applied and handlers run.
    bool dispatching() const { return dispatching_; }

    bool IsDevicePresent(InputDevice device) const { return state_.Present(device); }
    bool IsKeyPressed(std::string_view key) const;
    // Whether `key` is one of the key names KeyEvent takes.
    static bool IsKeyName(std::string_view key);
    // A control by binding path ("<Gamepad>/leftStick"); zero for an absent device or unknown path.
    Vector2 ReadControl(std::string_view path) const;
    bool IsControlPressed(std::string_view path) const;
    Vector2 mousePosition() const { return state_.mousePosition; }
    Vector2 screenSize() const { return screenSize_; }

    // Touch tracking is counted: each enable wants its disable. While off, the list reads empty.
    void EnableTouchTracking() { ++touchTracking_; }
    void DisableTouchTracking() {
        if (touchTracking_ > 0) --touchTracking_;
    }
    bool touchTrackingEnabled() const { return touchTracking_ > 0; }
    const std::vector<Touch>& activeTouches() const;

    // The on-screen joystick: its own value (SetOnScreenJoystick, JoystickEvent), W/A/S/D and the
    // gamepad's left stick together, never longer than 1 (each axis within -1..1).
    Vector2 joystick() const;
    void SetOnScreenJoystick(Vector2 value);

    // The pointer lock, pushed by the platform whenever it changes (free until then). The look drag
    // and the mouse's tap follow it from the next input phase.
    void SetPointerLocked(bool locked) { pointerLocked_ = locked; }
    bool pointerLocked() const { return pointerLocked_; }
    Vector2 lookDragPoint() const { return screenSize_ * kLookDragPoint; }
    void SetPointerOverElementTest(PointerOverElementTest test) { overElement_ = std::move(test); }
    // False until the interface sets its test.
    bool IsPointerOverElement(Vector2 screenPoint, int touchId) const {
        return overElement_ && overElement_(screenPoint, touchId);
    }

    // A script adds its events to the live ones; frame 0 is the next input phase.
    void PlayScript(InputScript script);
    // Whether a scene's InputScriptPlayer may play its script; a test that drives the input itself
    // turns it off before the scene loads.
    bool sceneScriptsAllowed = true;
    bool scriptPlaying() const { return source_ && !source_->replay; }
    // Starts writing every frame's events to `file` (throws std::runtime_error if it cannot be created).
    void StartRecording(const std::filesystem::path& file);
    void StopRecording();
    bool recording() const { return recorder_ != nullptr; }
    // Plays a recording back from the next input phase; live events are ignored while it plays.
    // Throws std::runtime_error when the file cannot be read.
    void StartReplay(const std::filesystem::path& file);
    void StartReplay(InputScript recording);
    bool replaying() const { return source_ && source_->replay; }
    // The unscaled delta the recording ran the next frame with; none when not replaying (or not recorded).
    std::optional<double> ReplayFrameDelta() const;

private:
    friend class InputActionAsset;
    friend class InputAction;

    struct TouchRecord {
        Touch touch;
        bool synthetic = false;                     // made from the mouse
        TouchPhase deferredEnd = TouchPhase::None;  // began and ended in one frame: ends in the next
        Vector2 deferredPosition{0};
    };
    struct Source {
        InputScript script;
        std::int64_t next = 0;
        bool replay = false;
    };

    void Register(const std::shared_ptr<InputActionAsset>& asset);
    const detail::InputState& state() const { return state_; }

    void BeginTouchFrame();
    void UpdatePointerLock();
    void Apply(const InputEvent& event);
    void ApplyTouch(int touchId, TouchPhase phase, Vector2 position, bool synthetic);
    void MoveLookTouch(Vector2 delta);
    void CancelTouches(bool synthetic);
    TouchRecord* FindTouch(int touchId);
    void RefreshPrimaryTouch();
    void RefreshTouchList();
    void EvaluateActions();
    void TimeActions();
    void RecordFrame(const std::vector<InputEvent>& events);

    Engine& engine_;
    InputServiceOptions options_;
    detail::InputState state_;
    Vector2 screenSize_;
    Vector2 screenJoystick_{0};

    std::vector<std::weak_ptr<InputActionAsset>> assets_;
    std::vector<InputEvent> queue_, synthetic_, frameEvents_, frameSynthetic_;
    std::vector<TouchEvent> deferredTouches_;
    std::vector<TouchRecord> touches_;
    std::vector<Touch> touchList_;
    int touchTracking_ = 0;
    bool lookTouchActive_ = false;
    bool pointerLocked_ = false;
    bool lastPointerLocked_ = false;  // as of this input phase
    PointerOverElementTest overElement_;

    std::optional<Source> source_;
    std::unique_ptr<InputRecorder> recorder_;

    std::int64_t frame_ = 0;
    double now_ = 0;
    bool dispatching_ = false;
};

}  // namespace nw
