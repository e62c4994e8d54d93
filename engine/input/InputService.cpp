/*
 * Collects input events between frames and, once per frame in OnInput, turns them into device
 * state, touch records and action updates. Apply writes an event into state_ or touches_ and then
 * evaluates the actions, so a handler sees the state as of that very event rather than the end of
 * the frame. The mouse and the locked pointer go through the same touch records as real fingers,
 * but are marked synthetic so that they stay out of the primary touch kept in state_. Scripts,
 * replays and recordings share one event list, which is put together and recorded before it is
 * applied.
 */
#include "engine/input/InputService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputRecorder.h"

namespace nw {

using detail::KeyIndex;

namespace {

// Both phases are final: a record in either one is dropped by the next BeginTouchFrame, and until
// then ApplyTouch puts off further events for its id.
bool Ends(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Shortens only what is longer than 1 and keeps the direction: (3, 4) has length 5 and becomes
// (0.6, 0.8), while (0.3, 0.4) passes unchanged. A NaN or infinite component gives zero, since it
// would otherwise spread through the sum in joystick().
Vector2 ClampToUnit(Vector2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vector2(0);
    const float length = glm::length(v);
    return length > 1 ? v / length : v;
}

}  // namespace

// The screen size is read from the member options_, because the parameter has been moved from by
// then; this needs options_ to be declared before screenSize_.
InputService::InputService(Engine& engine, InputServiceOptions options)
    : engine_(engine), options_(std::move(options)), screenSize_(options_.screenSize) {
    // Key and mouse events do not mark their device present, so a keyboard left out of the options
    // reads as released until a DeviceEvent brings it in.
    state_.present.fill(false);
    for (InputDevice d : options_.devices) state_.present[static_cast<std::size_t>(d)] = true;
}

// Assets are held weakly and may outlive the service, so those still alive lose their pointer back
// to it.
InputService::~InputService() {
    for (auto& weak : assets_)
        if (auto asset = weak.lock()) asset->service_ = nullptr;
}

InputService* InputService::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<InputService>() : nullptr;
}

void InputService::Register(const std::shared_ptr<InputActionAsset>& asset) { assets_.push_back(asset); }

void InputService::QueueEvent(InputEvent event) { queue_.push_back(std::move(event)); }

void InputService::QueueSyntheticEvent(InputEvent event) { synthetic_.push_back(std::move(event)); }

bool InputService::IsKeyPressed(std::string_view key) const {
    return state_.Present(InputDevice::Keyboard) && state_.KeyDown(KeyIndex(key));
}

bool InputService::IsKeyName(std::string_view key) { return KeyIndex(key) >= 0; }

// Read already gives zero for an absent device, so only a path that did not resolve needs handling
// here.
Vector2 InputService::ReadControl(std::string_view path) const {
    const auto r = detail::ResolveControlPath(path);
    return r.status == detail::ResolvedPath::Status::Resolved ? state_.Read(r.control) : Vector2(0);
}

// Vector controls count by their length, others by the size of x: a stick at (0.6, 0.8) has an
// actuation of 1.
bool InputService::IsControlPressed(std::string_view path) const {
    const auto r = detail::ResolveControlPath(path);
    return r.status == detail::ResolvedPath::Status::Resolved &&
           detail::Actuation(state_.Read(r.control), r.control.kind) >= detail::kDefaultPressPoint;
}

// Returns a reference, hence the static empty list. touchList_ is rebuilt at the end of OnInput,
// so a handler reading it during dispatch gets the touches of the frame before.
const std::vector<Touch>& InputService::activeTouches() const {
    static const std::vector<Touch> none;
    return touchTracking_ > 0 ? touchList_ : none;
}

// Adds up three sources and clamps only the sum: W and D together give (1, 1), which leaves as
// about (0.71, 0.71). Opposite keys cancel out.
Vector2 InputService::joystick() const {
    Vector2 keys(0);
    if (state_.Present(InputDevice::Keyboard)) {
        static const int w = KeyIndex("w"), a = KeyIndex("a"), s = KeyIndex("s"), d = KeyIndex("d");
        keys = Vector2((state_.KeyDown(d) ? 1.0f : 0.0f) - (state_.KeyDown(a) ? 1.0f : 0.0f),
                       (state_.KeyDown(w) ? 1.0f : 0.0f) - (state_.KeyDown(s) ? 1.0f : 0.0f));
    }
    Vector2 stick(0);
    if (state_.Present(InputDevice::Gamepad)) {
        const Vector2 raw = state_.LeftStick();
        // With the dead zone of 0.15, a raw length of 0.575 becomes (0.575 - 0.15) / 0.85 = 0.5.
        // The axes are clamped one by one, so a diagonal can be as long as 1.41, hence the min. A
        // length of zero never reaches the division.
        const float length = glm::length(raw);
        // A resting stick drifts a little; beyond the dead zone the range is stretched back to 0..1.
        if (length > kStickDeadzone)
            stick = raw / length * std::min(1.0f, (length - kStickDeadzone) / (1 - kStickDeadzone));
    }
    return ClampToUnit(screenJoystick_ + keys + stick);
}

void InputService::SetOnScreenJoystick(Vector2 value) { screenJoystick_ = ClampToUnit(value); }

// There is one source at a time: starting a script or a replay replaces whichever was playing.
void InputService::PlayScript(InputScript script) { source_ = Source{std::move(script), 0, false}; }

void InputService::StartReplay(const std::filesystem::path& file) { StartReplay(InputScript::Load(file)); }

void InputService::StartReplay(InputScript recording) { source_ = Source{std::move(recording), 0, true}; }

// Answers for the frame that OnInput has yet to take. That call moves next on, so asking before
// and after it concerns two different frames.
std::optional<double> InputService::ReplayFrameDelta() const {
    if (!replaying()) return std::nullopt;
    const InputScript::Frame* f = source_->script.At(source_->next);
    return f ? f->delta : std::nullopt;
}

// The new recorder is made before the old one is released, so a running recording continues if the
// constructor throws.
void InputService::StartRecording(const std::filesystem::path& file) {
    recorder_ = std::make_unique<InputRecorder>(file);
}

void InputService::StopRecording() { recorder_.reset(); }

void InputService::RecordFrame(const std::vector<InputEvent>& events) {
    if (!recorder_) return;
    // RecordFrame runs before the frame's events are applied, so the screen size and devices read
    // here are those the events start from, and they have to come first in the list.
    if (recorder_->framesWritten() == 0) {
        // What the run started from, so a replay elsewhere starts the same way.
        std::vector<InputEvent> first{ScreenSizeEvent{screenSize_}};
        // Absent devices are written too, so that a replay also switches off what its own service
        // had present.
        for (InputDevice d : EnumValues<InputDevice>()) first.push_back(DeviceEvent{d, state_.Present(d)});
        first.insert(first.end(), events.begin(), events.end());
        recorder_->WriteFrame(engine_.clock.unscaledDeltaTime, first);
        return;
    }
    recorder_->WriteFrame(engine_.clock.unscaledDeltaTime, events);
}

// ---------------------------------------------------------------------------------------------
// The frame

void InputService::OnInput() {
    ++frame_;
    now_ = engine_.clock.unscaledTime;
    dispatching_ = true;

    // BeginTouchFrame has to come before UpdatePointerLock: it removes the touches that ended last
    // frame, which frees kLookTouchId for a new look drag. The other way round, that Began would
    // be deferred.
    state_.mouseDelta = Vector2(0);
    BeginTouchFrame();
    UpdatePointerLock();
    // Picks up what changed outside events: actions enabled since, masks, the mouse at rest.
    EvaluateActions();

    frameEvents_.clear();
    if (source_) {
        if (const InputScript::Frame* f = source_->script.At(source_->next))
            frameEvents_.insert(frameEvents_.end(), f->events.begin(), f->events.end());
        // Copied because source_ may be reset on the next line. The position advances before the
        // events are applied, so a script started by a handler during Apply begins at its frame 0
        // in the next phase. While the last frame is applied, replaying() is already false.
        const bool replay = source_->replay;
        if (++source_->next >= source_->script.length()) source_.reset();
        if (replay) queue_.clear();  // the recording already holds the live input of its run
    }
    frameEvents_.insert(frameEvents_.end(), std::make_move_iterator(queue_.begin()),
                        std::make_move_iterator(queue_.end()));
    // Emptied before any event is applied: what a handler queues from here on waits for the next
    // frame.
    queue_.clear();
    RecordFrame(frameEvents_);

    frameSynthetic_.clear();
    // The swap lets handlers queue further synthetic events while this frame's are walked; pushing
    // into the list being iterated would invalidate the loop.
    frameSynthetic_.swap(synthetic_);
    for (const InputEvent& e : frameSynthetic_) Apply(e);
    for (const InputEvent& e : frameEvents_) Apply(e);
    // Timing comes last, so a release that arrived this frame has reached the actions before their
    // time is checked.
    TimeActions();

    RefreshTouchList();
    // Expired entries are removed only here, outside the loops that walk assets_ by index, where
    // erasing would shift the entries still to come.
    std::erase_if(assets_, [](const auto& weak) { return weak.expired(); });
    dispatching_ = false;
}

// Runs once before the events and again after each one that Apply does not drop, with the same
// now_ and frame_ throughout the frame.
void InputService::EvaluateActions() {
    // Handlers may make or drop assets: walk by index and hold each asset while it runs.
    for (std::size_t i = 0; i < assets_.size(); ++i) {
        const auto asset = assets_[i].lock();
        if (!asset) continue;
        for (const auto& map : asset->actionMaps())
            for (InputAction* action : map->updateOrder()) action->Update(state_, now_, frame_);
    }
}

void InputService::TimeActions() {
    for (std::size_t i = 0; i < assets_.size(); ++i) {
        const auto asset = assets_[i].lock();
        if (!asset) continue;
        for (const auto& map : asset->actionMaps())
            for (InputAction* action : map->updateOrder()) action->UpdateTime(now_, frame_);
    }
}

// Branches that return early skip the evaluation at the end, because nothing the actions read has
// changed: unknown names, numbers out of range, or the screen size, which is not part of state_.
void InputService::Apply(const InputEvent& event) {
    // The lock as fixed at the start of the phase. A handler that changes it midway does not split
    // the frame's mouse events between look drag and click.
    const bool locked = lastPointerLocked_;
    if (const auto* keyEvent = std::get_if<KeyEvent>(&event)) {
        const int index = KeyIndex(keyEvent->key);
        if (index < 0) return;
        state_.keys[static_cast<std::size_t>(index)] = keyEvent->down ? 1 : 0;
    } else if (const auto* motion = std::get_if<MouseMotionEvent>(&event)) {
        state_.mousePosition = motion->position;
        // Several motions in one frame add up; OnInput clears the sum at the start of the next.
        state_.mouseDelta += motion->delta;
        if (locked) {
            MoveLookTouch(motion->delta);
        } else if (FindTouch(kMouseTouchId)) {
            ApplyTouch(kMouseTouchId, TouchPhase::Moved, motion->position, true);
        }
    } else if (const auto* click = std::get_if<MouseButtonEvent>(&event)) {
        // A negative number turns into a huge one in the cast, so this one comparison covers both
        // ends.
        if (static_cast<std::size_t>(click->button) >= state_.mouseButtons.size()) return;
        state_.mouseButtons[static_cast<std::size_t>(click->button)] = click->down;
        state_.mousePosition = click->position;
        if (click->button == MouseButton::Left && !locked) {
            if (click->down) {
                ApplyTouch(kMouseTouchId, TouchPhase::Began, click->position, true);
            } else if (FindTouch(kMouseTouchId)) {
                ApplyTouch(kMouseTouchId, TouchPhase::Ended, click->position, true);
            }
        }
    } else if (const auto* pad = std::get_if<GamepadButtonEvent>(&event)) {
        const int button = detail::GamepadButtonIndex(pad->button);
        if (button < 0) return;
        state_.present[static_cast<std::size_t>(InputDevice::Gamepad)] = true;
        state_.padButtons[static_cast<std::size_t>(button)] = pad->down ? 1 : 0;
    } else if (const auto* axis = std::get_if<GamepadAxisEvent>(&event)) {
        if (static_cast<std::size_t>(axis->axis) >= state_.padAxes.size()) return;
        const bool trigger =
            axis->axis == GamepadAxis::LeftTrigger || axis->axis == GamepadAxis::RightTrigger;
        // std::clamp would let a NaN through, so non-finite values become 0 first. A stick at -1.3
        // is stored as -1, a trigger at -0.2 as 0.
        const float value =
            std::isfinite(axis->value) ? std::clamp(axis->value, trigger ? 0.0f : -1.0f, 1.0f) : 0.0f;
        state_.present[static_cast<std::size_t>(InputDevice::Gamepad)] = true;
        state_.padAxes[static_cast<std::size_t>(axis->axis)] = value;
    } else if (const auto* finger = std::get_if<TouchEvent>(&event)) {
        if (finger->phase == TouchPhase::None || finger->phase == TouchPhase::Stationary) return;
        state_.present[static_cast<std::size_t>(InputDevice::Touchscreen)] = true;
        ApplyTouch(finger->touchId, finger->phase, finger->position, false);
    } else if (const auto* stick = std::get_if<JoystickEvent>(&event)) {
        SetOnScreenJoystick(stick->value);
    } else if (const auto* device = std::get_if<DeviceEvent>(&event)) {
        if (static_cast<std::size_t>(device->device) >= state_.present.size()) return;
        state_.present[static_cast<std::size_t>(device->device)] = device->present;
        if (!device->present) {
            // The releases of whatever was held will not arrive any more, so without this a key
            // would still be down when the device returns.
            state_.ClearDevice(device->device);
            if (device->device == InputDevice::Touchscreen) CancelTouches(false);
            if (device->device == InputDevice::Mouse && FindTouch(kMouseTouchId))
                ApplyTouch(kMouseTouchId, TouchPhase::Canceled, state_.mousePosition, true);
        }
    } else if (const auto* screen = std::get_if<ScreenSizeEvent>(&event)) {
        if (screen->size.x > 0 && screen->size.y > 0) screenSize_ = screen->size;
        return;
    } else if (std::holds_alternative<ResetEvent>(event)) {
        // Lets go of everything held, while presence and the mouse position stay. The look drag is
        // not canceled: it belongs to the pointer lock.
        state_.ClearDevice(InputDevice::Keyboard);
        state_.ClearDevice(InputDevice::Mouse);
        state_.ClearDevice(InputDevice::Gamepad);
        state_.ClearDevice(InputDevice::Touchscreen);
        screenJoystick_ = Vector2(0);
        CancelTouches(false);
        if (FindTouch(kMouseTouchId))
            ApplyTouch(kMouseTouchId, TouchPhase::Canceled, state_.mousePosition, true);
    }
    // Evaluating after each event keeps short presses: with "e" down and up in one frame, a single
    // evaluation at the end would see no change.
    EvaluateActions();
}

// ---------------------------------------------------------------------------------------------
// Touches

InputService::TouchRecord* InputService::FindTouch(int touchId) {
    // Also finds touches that have ended but are not yet removed. The pointer is valid only until
    // touches_ next grows or shrinks.
    for (TouchRecord& t : touches_)
        if (t.touch.touchId == touchId) return &t;
    return nullptr;
}

void InputService::BeginTouchFrame() {
    std::erase_if(touches_, [](const TouchRecord& t) { return Ends(t.touch.phase); });
    for (TouchRecord& t : touches_) {
        t.touch.delta = Vector2(0);
        // The second half of a tap within one frame. Began at (100, 100) and released at (104,
        // 100) in frame 5, it is listed as Began in frame 5, as Ended with delta (4, 0) in frame
        // 6, and is gone in frame 7.
        if (t.deferredEnd != TouchPhase::None) {
            t.touch.delta = t.deferredPosition - t.touch.screenPosition;
            t.touch.screenPosition = t.deferredPosition;
            t.touch.phase = t.deferredEnd;
            t.deferredEnd = TouchPhase::None;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
    }
    if (lookTouchActive_ && !FindTouch(kLookTouchId)) lookTouchActive_ = false;
    // Events that came for a touch after it ended within last frame start this one.
    std::vector<TouchEvent> deferred;
    // After a tap within one frame the record is only now reaching its end, so ApplyTouch defers
    // its followers once more. The swap keeps this loop off the list being refilled.
    deferred.swap(deferredTouches_);
    for (const TouchEvent& e : deferred)
        ApplyTouch(e.touchId, e.phase, e.position, e.touchId == kMouseTouchId || e.touchId == kLookTouchId);
    RefreshPrimaryTouch();
}

// Merges one event into the record of its id. A Moved without a record begins the touch, and a
// Began for a touch already down counts as a move.
void InputService::ApplyTouch(int touchId, TouchPhase phase, Vector2 position, bool synthetic) {
    TouchRecord* t = FindTouch(touchId);
    if (t && (Ends(t->touch.phase) || t->deferredEnd != TouchPhase::None)) {
        // The touch already ended this frame: whatever follows belongs to the next one.
        deferredTouches_.push_back(TouchEvent{touchId, phase, position});
        return;
    }
    switch (phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
            if (!t) {
                TouchRecord record;
                record.touch = Touch{touchId, TouchPhase::Began, position, Vector2(0)};
                record.synthetic = synthetic;
                touches_.push_back(record);
            } else if (position != t->touch.screenPosition) {
                // Movement accumulates over the frame: (10, 10) to (14, 10) to (14, 16) gives (4,
                // 6). A touch that began this frame keeps that phase, or its start would go
                // unseen.
                t->touch.delta += position - t->touch.screenPosition;
                t->touch.screenPosition = position;
                if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!t) return;  // nothing to end
            if (t->touch.phase == TouchPhase::Began) {
                // Seen as begun this frame and as ended the next, so a tap within one frame counts.
                t->deferredEnd = phase;
                t->deferredPosition = position;
            } else {
                t->touch.delta += position - t->touch.screenPosition;
                t->touch.screenPosition = position;
                t->touch.phase = phase;
            }
            break;
        default:
            return;
    }
    if (!synthetic) RefreshPrimaryTouch();
}

// Bypasses ApplyTouch, which would change the position along with the delta. A zero delta leaves
// the touch stationary.
void InputService::MoveLookTouch(Vector2 delta) {
    if (!lookTouchActive_) return;
    TouchRecord* t = FindTouch(kLookTouchId);
    if (!t || Ends(t->touch.phase) || delta == Vector2(0)) return;
    // The drag stays where it is: only its movement matters, and it never wanders onto a button.
    t->touch.delta += delta;
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
}

// Compares the lock with that of the last phase, so a change undone between two phases has no
// effect.
void InputService::UpdatePointerLock() {
    const bool locked = pointerLocked_;
    if (locked == lastPointerLocked_) return;
    lastPointerLocked_ = locked;
    if (locked) {
        // A press in progress stops being a tap: it must not land once the pointer is gone.
        if (TouchRecord* mouse = FindTouch(kMouseTouchId); mouse && !Ends(mouse->touch.phase))
            ApplyTouch(kMouseTouchId, TouchPhase::Canceled, mouse->touch.screenPosition, true);
        ApplyTouch(kLookTouchId, TouchPhase::Began, lookDragPoint(), true);
        lookTouchActive_ = true;
    } else if (lookTouchActive_) {
        // Canceled, not ended: an ended touch is a tap.
        if (TouchRecord* look = FindTouch(kLookTouchId))
            ApplyTouch(kLookTouchId, TouchPhase::Canceled, look->touch.screenPosition, true);
        lookTouchActive_ = false;
    }
}

void InputService::CancelTouches(bool synthetic) {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        const TouchRecord t = touches_[i];
        if (t.synthetic == synthetic && !Ends(t.touch.phase))
            ApplyTouch(t.touch.touchId, TouchPhase::Canceled, t.touch.screenPosition, synthetic);
    }
}

// The oldest real touch is the primary one, since records are appended and keep their order. It
// reads as released as soon as its end is deferred, though the touch list still shows it as begun,
// so actions get press and release in the same frame.
void InputService::RefreshPrimaryTouch() {
    state_.touchPressed = false;
    for (const TouchRecord& t : touches_) {
        if (t.synthetic) continue;
        state_.touchPressed = !Ends(t.touch.phase) && t.deferredEnd == TouchPhase::None;
        state_.touchPosition = t.touch.screenPosition;
        state_.touchDelta = t.touch.delta;
        break;
    }
}

void InputService::RefreshTouchList() {
    touchList_.clear();
    for (const TouchRecord& t : touches_) touchList_.push_back(t.touch);
}

}  // namespace nw
