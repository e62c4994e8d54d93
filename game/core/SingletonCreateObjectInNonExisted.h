#pragma once
// A single-instance manager made on first use: Instance() takes a live registered one, else an existing
// T in the loaded scenes, else a new scene object named after the type (e.g. "ToastMessage") with a T.
#include "game/core/Singleton.h"

namespace nw::game {

template <class T>
class SingletonCreateObjectInNonExisted : public Singleton<T> {
public:
    static T* Instance() {
        nw::Ref<T>& registered = Singleton<T>::RegisteredInstance();
        if (T* live = registered.Get(); live && !live->IsMarkedForDestroy()) return live;
        T* found = nw::FindObjectOfType<T>();
        if (!found) {
            nw::Engine& engine = *nw::Engine::Current();
            nw::GameObject& object = engine.CreateGameObject(nw::TypeOf<T>().name);
            found = &object.AddComponent<T>();
        }
        // Registered here as well, since inside a creation batch its own creation step comes later.
        registered = found;
        return found;
    }
};

}  // namespace nw::game
