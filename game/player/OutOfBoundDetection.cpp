/*
 * Asks any object with an IOutOfBoundable component that touches the trigger to reset itself, and
 * logs every contact.
 */
#include "game/player/OutOfBoundDetection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/shared/contracts/IOutOfBoundable.h"

namespace nw::game {

void OutOfBoundDetection::OnTriggerEnter(Collider& other) { PutBack(other); }

// Stay repeats the request while an object remains inside after its entry call.
void OutOfBoundDetection::OnTriggerStay(Collider& other) { PutBack(other); }

void OutOfBoundDetection::PutBack(Collider& other) {
    Log::Info("OutOfBoundDetection: " + other.gameObject().name() + " is out of bounds");
    if (auto* outOfBoundable = other.gameObject().GetComponent<IOutOfBoundable>())
        outOfBoundable->SetDefaultPositionAndRotation();
}

}  // namespace nw::game
