#pragma once
// Handlers of an action's phases and the rules for binding them:
//
//   action.performed += InputHandler(this, &PlayerController::OnInteract);
//   action.performed -= InputHandler(this, &PlayerController::OnInteract);
//
// 1. A handler is its owner and its operation: two handlers made from the same owner and member
//    function (or the same owner and operation name) are the same handler.
// 2. Binding a handler that is bound already, or unbinding one that is not, changes nothing.
// 3. Changes made while a list's handlers run (a handler binding or unbinding handlers of that list,
//    itself included) take effect once all of them have run, in the order made, so the last change
//    to a handler wins. Beyond that, a handler bound while the frame's input is being dispatched
//    first runs in the next frame's dispatch: one press never reaches a handler that an earlier
//    handler of the same press bound (picking a prop up with a key does not drop it again).
//
// A handler whose owner is an engine object (a component) is skipped once that object is destroyed.
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/InputTypes.h"

namespace nw {

class InputAction;

// What a handler is told about the phase change it runs for.
class InputCallbackContext {
public:
    InputCallbackContext(InputAction& action, InputActionPhase phase, Vector2 value, double time,
                         double startTime, const std::string& control, std::string_view interaction)
        : action_(&action),
          phase_(phase),
          value_(value),
          time_(time),
          startTime_(startTime),
          control_(&control),
          interaction_(interaction) {}

    InputAction& action() const { return *action_; }
    InputActionPhase phase() const { return phase_; }
    bool started() const { return phase_ == InputActionPhase::Started; }
    bool performed() const { return phase_ == InputActionPhase::Performed; }
    bool canceled() const { return phase_ == InputActionPhase::Canceled; }
    // float (the first component), Vector2, or bool (actuated at all).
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
    bool ReadValueAsButton() const { return ReadValue<bool>(); }
    double time() const { return time_; }            // unscaled seconds
    double startTime() const { return startTime_; }  // when the press began
    double duration() const { return time_ - startTime_; }
    // The binding path of the control driving the action ("<Keyboard>/e").
    const std::string& control() const { return *control_; }
    std::string_view interaction() const { return interaction_; }  // "Hold", or empty

private:
    InputAction* action_;
    InputActionPhase phase_;
    Vector2 value_;
    double time_;
    double startTime_;
    const std::string* control_;
    std::string_view interaction_;
};

class InputHandler {
public:
    using Function = std::function<void(const InputCallbackContext&)>;

    template <class T, class C>
    requires std::derived_from<T, C> InputHandler(T* owner, void (C::*operation)(const InputCallbackContext&))
        : InputHandler(Member{}, owner, operation,
                       [owner, operation](const InputCallbackContext& c) { (owner->*operation)(c); }) {}

    template <class T, class C>
    requires std::derived_from<T, C> InputHandler(T* owner, void (C::*operation)())
        : InputHandler(Member{}, owner, operation,
                       [owner, operation](const InputCallbackContext&) { (owner->*operation)(); }) {}

    // A callable under a name: the same owner and name make the same handler.
    InputHandler(const void* owner, std::string_view operation, Function function)
        : owner_(owner), name_(operation), function_(std::move(function)) {}

    // False once an owner that is an engine object has been destroyed.
    bool alive() const {
        return !tracked_ || (ObjectRegistry::current && ObjectRegistry::current->IsAlive(ownerId_));
    }
    void operator()(const InputCallbackContext& context) const { function_(context); }

    friend bool operator==(const InputHandler& a, const InputHandler& b) {
        return a.owner_ == b.owner_ && a.operationType_ == b.operationType_ && a.operation_ == b.operation_ &&
               a.name_ == b.name_;
    }

private:
    struct Member {};
    template <class T, class M>
    InputHandler(Member, T* owner, M operation, Function function) : function_(std::move(function)) {
        static_assert(sizeof(M) <= sizeof(operation_), "member function pointers fit the key");
        if constexpr (std::is_polymorphic_v<T>) {
            owner_ = dynamic_cast<const void*>(owner);  // the same object through any base is one owner
            if (const auto* object = dynamic_cast<const Object*>(owner);
                object && object->Id() != ObjectId{}) {
                tracked_ = true;
                ownerId_ = object->Id();
            }
        } else {
            owner_ = static_cast<const void*>(owner);
        }
        operationType_ = &typeid(M);
        std::memcpy(operation_.data(), &operation, sizeof(M));
    }

    const void* owner_ = nullptr;
    const std::type_info* operationType_ = nullptr;  // the member function's type, or none for a name
    std::array<unsigned char, 2 * sizeof(void*)> operation_{};
    std::string name_;
    bool tracked_ = false;
    ObjectId ownerId_{};
    Function function_;
};

// The handlers of one phase of one action.
class InputCallbackList {
public:
    explicit InputCallbackList(const InputAction& action) : action_(&action) {}
    InputCallbackList(const InputCallbackList&) = delete;
    InputCallbackList& operator=(const InputCallbackList&) = delete;

    void Add(InputHandler handler);
    void Remove(const InputHandler& handler);
    InputCallbackList& operator+=(InputHandler handler) {
        Add(std::move(handler));
        return *this;
    }
    InputCallbackList& operator-=(const InputHandler& handler) {
        Remove(handler);
        return *this;
    }
    void Clear();
    // Bound, counting the changes that wait for the running handlers to finish.
    bool Contains(const InputHandler& handler) const;
    std::size_t size() const;

    // Runs the handlers (the action does this). A handler that throws is logged and the rest still run.
    void Invoke(const InputCallbackContext& context);

private:
    struct Entry {
        InputHandler handler;
        std::uint64_t quietDispatch = 0;  // bound during this dispatch: skipped in it
    };
    struct Change {
        InputHandler handler;
        bool add;
    };
    void AddNow(InputHandler handler, std::uint64_t dispatch);
    void RemoveNow(const InputHandler& handler);
    void DropDead();

    const InputAction* action_;
    std::vector<Entry> entries_;
    std::vector<Change> pending_;
    int running_ = 0;
};

}  // namespace nw
