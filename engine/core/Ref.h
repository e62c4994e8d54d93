#pragma once
// Ref<T>: a weak, generation-checked handle to a game object, a component or an interface that a
// component implements. It compares equal to nullptr once its object is destroyed.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace nw {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(static_cast<T*>(other.Get())); }

    T* Get() const {
        const ObjectRegistry* registry = ObjectRegistry::current;
        return (ptr_ && registry && registry->IsAlive(id_)) ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }

    // A ref to another type of the same object (another interface of the component, say).
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.Get() == b.Get();
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    void Reset(T* target) {
        if (!target) {
            ptr_ = nullptr;
            id_ = {};
            return;
        }
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = static_cast<const Object*>(target);
        } else {
            object = dynamic_cast<const Object*>(target);  // an interface of a component
        }
        if (!object) {
            ptr_ = nullptr;
            id_ = {};
            return;
        }
        ptr_ = target;
        id_ = object->Id();
    }

    T* ptr_ = nullptr;
    ObjectId id_{};
};

// True while the object is alive in the current engine.
inline bool IsAlive(const Object* object) {
    return object && ObjectRegistry::current && ObjectRegistry::current->IsAlive(object->Id());
}

}  // namespace nw
