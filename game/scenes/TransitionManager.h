#pragma once
// Scene changes behind a full-screen cover. This first slice changes no scene yet: a request is a log
// line naming the transition and the scene asked for, and its callbacks are kept for the cover that
// the scenes issue adds (nothing calls them until then).
#include <functional>

#include "game/core/SingletonWithDontDestroyOnLoad.h"
#include "game/shared/SceneEnums.h"

namespace nw::game {

class TransitionManager : public SingletonWithDontDestroyOnLoad<TransitionManager> {
public:
    using Callback = std::function<void()>;

    void SetTransitionOnSceneManager(TransitionType type, SceneManagerEnum scene);
    void SetTransitionOnSceneManager(TransitionType type, SceneManagerEnum scene,
                                     Callback midTransitionCallback, Callback endTransitionCallback);

    // The last request, for what comes after it.
    struct Request {
        TransitionType type = TransitionType::Black;
        SceneManagerEnum scene = SceneManagerEnum::MainMenu;
        Callback midTransitionCallback;
        Callback endTransitionCallback;
    };
    const Request* lastRequest() const { return hasRequest_ ? &lastRequest_ : nullptr; }

private:
    Request lastRequest_;
    bool hasRequest_ = false;
};

}  // namespace nw::game
