#pragma once
// Base of a manager reached through T::Instance(). The first instance to wake registers itself; a later
// one, while the registered one lives, removes its whole scene object before its first frame. The
// class-wide reference is a Ref, so a destroyed instance (or one of an earlier engine) reads as none
// and the next instance can register.
//
//   class MessageManager : public Singleton<MessageManager> {
//       void Awake() override {
//           Singleton::Awake();
//           if (IsDuplicate()) return;  // being removed: leave shared state to the survivor
//           ...
//       }
//   };
#include "engine/core/Engine.h"

namespace nw::game {

template <class T>
class Singleton : public nw::Component {
public:
    static T* Instance() { return instance_.Get(); }

    // Derived managers call this first.
    void Awake() override {
        T* registered = instance_.Get();
        // An instance already on its way out does not count: a new one takes over at once.
        if (registered && registered != this && !registered->IsMarkedForDestroy()) {
            isDuplicate_ = true;
            nw::Destroy(&gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
    }

protected:
    // True from the creation step on when this instance is the duplicate that removes itself.
    bool IsDuplicate() const { return isDuplicate_; }

    static nw::Ref<T>& RegisteredInstance() { return instance_; }

private:
    static inline nw::Ref<T> instance_;
    bool isDuplicate_ = false;
};

}  // namespace nw::game
