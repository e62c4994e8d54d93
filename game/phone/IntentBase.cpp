/*
 * Prepares the gesture timer and finds the phone.
 */
#include "game/phone/IntentBase.h"

#include "engine/core/GameObject.h"
#include "game/phone/HandphoneHandleController.h"

namespace nw::game {

void IntentBase::Awake() {
    // The duration is copied here, so changing interactTime after Awake has no effect.
    lastInteractChecker = UnscaleTimeChecker();
    lastInteractChecker.duration = interactTime;
}

void IntentWithHandphoneControllerBase::Awake() {
    IntentBase::Awake();
    // A phone already assigned is kept.
    if (!handphoneHandleController)
        handphoneHandleController = gameObject().GetComponentInParent<HandphoneHandleController>();
}

}  // namespace nw::game
