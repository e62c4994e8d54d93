/*
 * Sorts touches into world and interface by asking the current input service, with no state of its
 * own.
 */
#include "game/player/InputManager.h"

#include "engine/input/InputService.h"

namespace nw::game {

bool InputManager::VerifiedTouch(const Touch& t) const {
    const InputService* input = InputService::Current();
    // With no input service, the touch counts as one for the world.
    return !(input && input->IsPointerOverElement(t.screenPosition, t.touchId));
}

bool InputManager::VerifiedTouch(const Touch& t, float whereScreen) const {
    const InputService* input = InputService::Current();
    const float width = input ? input->screenSize().x : InputServiceOptions{}.screenSize.x;
    // Strictly right: at width 1000 and 0.5, x = 500 fails.
    return t.screenPosition.x > width * whereScreen && VerifiedTouch(t);
}

}  // namespace nw::game
