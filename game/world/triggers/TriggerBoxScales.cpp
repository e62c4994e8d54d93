/*
 * Weighs what lies on a trigger box and reports the total as a message. Each trigger action takes
 * a fresh sum from Weigh, then compares it with the last total shown and the running wait, and
 * passes a text to the message manager only when the sum has changed or the wait is over.
 */
#include "game/world/triggers/TriggerBoxScales.h"

#include <charconv>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/presentation/MessageManager.h"
#include "game/shared/contracts/IPickable.h"

namespace nw::game {

void TriggerBoxScales::Awake() {
    TriggerBoxBase::Awake();
    sameMassChecker.duration = defaultSameMassDuration;
}

float TriggerBoxScales::Weigh() const {
    // These are half sizes: with castDistance 1 the box reaches 0.5 above and below the position
    // before it is swept 1 upward.
    const Vector3 halfExtents{boxWidth / 2, castDistance / 2, boxWidth / 2};
    std::vector<RaycastHit> hits = PhysicsWorld::Current().BoxCastAll(
        transform().position(), halfExtents, Vector3{0, 1, 0}, Quaternion{1, 0, 0, 0}, castDistance,
        static_cast<std::uint32_t>(allowedLayerMask), QueryTriggers::Ignore);
    float sum = 0;
    for (const RaycastHit& hit : hits) {
        const Collider* collider = hit.collider.Get();
        if (!collider) continue;
        if (const IPickable* pickable = collider->gameObject().GetComponent<IPickable>())
            sum += pickable->GetWeight();
    }
    return sum;
}

void TriggerBoxScales::TriggerAction(Collider&) {
    const float weight = Weigh();
    // The comparison is exact, and a message restarts the wait whichever of the two conditions let
    // it through.
    if (weight == lastWeight && !sameMassChecker.IsDurationEnd()) return;
    lastWeight = weight;
    sameMassChecker.UpdateTime();
    if (MessageManager* messages = MessageManager::Instance()) messages->PopMessage(WeightText(weight));
}

std::string TriggerBoxScales::WeightText(float weight) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, weight);
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    std::string number = error == std::errc() ? std::string(buffer, end) : std::string("0");
    return number + " kg";
}

}  // namespace nw::game
