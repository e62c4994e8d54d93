#pragma once
// A single-instance manager that, once registered, survives scene loads with its whole object.
#include "game/core/Singleton.h"

namespace nw::game {

template <class T>
class SingletonWithDontDestroyOnLoad : public Singleton<T> {
public:
    void Awake() override {
        Singleton<T>::Awake();
        if (!this->IsDuplicate()) nw::DontDestroyOnLoad(this->gameObject());
    }
};

}  // namespace nw::game
