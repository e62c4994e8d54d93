#pragma once
// One action of an action map. Its bindings' controls drive its phases:
//
//   Button       press: started then performed; release: canceled. A binding's interaction changes
//                this: "Hold" performs once the control has been held for its duration (0.4 s by
//                default), "Tap" performs on a release within its duration (0.2 s), "Press"
//                performs on press (behavior 0), release (1) or both (2).
//   Value        first actuation: started then performed; every change: performed; back to rest: canceled.
//   PassThrough  every change of any bound control: performed, with that control's value.
//
// Several bindings drive one action together: the most actuated control wins. A button control
// that is already held when the action is enabled counts only once released and pressed again,
// unless the action asks for the initial state check. Disabling an action that has started cancels it.
// Handlers run in the input phase of the frame, in the order of the events that cause them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputHandler.h"
#include "engine/input/InputTypes.h"
#include "engine/input/detail/InputControls.h"
#include "engine/input/detail/InputModifiers.h"

namespace nw {

class InputActionMap;
class InputService;
struct InputActionData;

class InputAction {
public:
    using CallbackContext = InputCallbackContext;

    InputAction(InputActionMap& map, const InputActionData& data);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;
    ~InputAction();

    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    bool initialStateCheck() const { return initialStateCheck_; }
    InputActionMap& actionMap() const { return *map_; }

    void Enable();  // does nothing once its asset is disposed
    void Disable() { Disable(true); }
    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return phase_; }

    InputCallbackList started{*this};
    InputCallbackList performed{*this};
    InputCallbackList canceled{*this};

    // Polling. "This frame" is the engine frame whose input phase saw it.
    bool IsPressed() const { return enabled_ && pressed_; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;
    bool triggered() const { return WasPerformedThisFrame(); }
    // float (the first component), Vector2, or bool (actuated at all); zero at rest.
    template <class T>
    T ReadValue() const {
        if constexpr (std::is_same_v<T, Vector2>) {
            return value_;
        } else if constexpr (std::is_same_v<T, float>) {
            return value_.x;
        } else {
            static_assert(std::is_same_v<T, bool>, "actions read as float, Vector2 or bool");
            return value_ != Vector2(0);
        }
    }

    // This action's bindings, in map order (a composite before its parts).
    std::vector<InputBinding> bindings() const;
    // Indexes of those bindings in the map's list.
    const std::vector<int>& bindingIndexes() const { return bindingIndexes_; }

private:
    friend class InputActionMap;
    friend class InputService;
    friend class InputCallbackList;
    friend class InputActionAsset;

    struct Source {
        int binding = -1;  // index in the map's bindings
        bool composite = false;
        bool resolved = false;  // false: names a device this service never has
        detail::ControlRef control;
        struct Part {
            int binding = -1;
            int slot = 0;  // composite part index
            bool resolved = false;
            detail::ControlRef control;
            InputBinding effective;  // the part, with the composite's groups when it names none
        };
        std::vector<Part> parts;
        detail::Composite compositeKind;
        std::vector<detail::Processor> processors;
        detail::Interaction interaction;
        bool suppressed = false;  // held at enable, waiting for its release
        Vector2 lastValue{0};     // for pass-through change detection
        Vector2 current{0};
        float actuation = 0;
    };

    // Builds the sources of this action's bindings; throws std::invalid_argument with the binding's index.
    void AddSource(int bindingIndex, const std::vector<InputBinding>& bindings);
    Vector2 ReadSource(Source& source, const detail::InputState& state) const;
    bool SourceActive(const Source& source) const;
    bool PartActive(const Source::Part& part) const;
    bool OnDevice(InputDevice device) const;
    // Called by the service for every event and once each frame.
    void Update(const detail::InputState& state, double now, std::int64_t frame);
    void UpdateTime(double now, std::int64_t frame);
    void Press(double now, std::int64_t frame);
    void Release(double now, std::int64_t frame);
    // Runs a phase's handlers; false when a handler disabled or re-enabled the action meanwhile.
    bool Fire(InputCallbackList& list, InputActionPhase phase, double now);
    void Snapshot(const detail::InputState& state);
    void Disable(bool notify);
    InputService* service() const;
    std::uint64_t CurrentDispatch() const;
    const std::string& ControlPath() const;
    const detail::Interaction& ActiveInteraction() const;

    InputActionMap* map_;
    std::string name_;
    InputActionType type_;
    std::string expectedControlType_;
    bool initialStateCheck_;
    detail::Interaction defaultInteraction_;
    std::vector<detail::Processor> processors_;
    std::vector<Source> sources_;
    std::vector<int> bindingIndexes_;

    bool enabled_ = false;
    std::uint64_t epoch_ = 0;  // counts enables and disables, so a handler's change is noticed
    InputActionPhase phase_ = InputActionPhase::Disabled;
    bool pressed_ = false;
    bool tapExpired_ = false;
    int activeSource_ = -1;
    Vector2 value_{0};
    double pressTime_ = 0;
    std::int64_t pressFrame_ = -1, releaseFrame_ = -1, performedFrame_ = -1;
};

}  // namespace nw
