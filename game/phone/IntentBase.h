#pragma once
// The base of every app screen of the phone: a gate that lets the screen take a gesture (a swipe of
// the notes) at most once per interactTime of real time, so it works while the game is paused. Its
// kind with the phone reaches the shell that shows it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/UnscaleTimeChecker.h"

namespace nw::game {

class HandphoneHandleController;

class IntentBase : public nw::Component {
public:
    float interactTime = 0.5f;
    UnscaleTimeChecker lastInteractChecker;

    // The first gesture is always taken; then at most one per interactTime.
    void Awake() override;
};

class IntentWithHandphoneControllerBase : public IntentBase {
public:
    // The phone that shows this screen; a screen built under the phone's display finds it by itself.
    Ref<HandphoneHandleController> handphoneHandleController;

    void Awake() override;
};

}  // namespace nw::game
