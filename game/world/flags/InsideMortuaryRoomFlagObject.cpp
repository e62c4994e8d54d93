/*
 * Lays out the body bags at Start and later judges the delivered one by its mass alone.
 * SetBodybags records the first weighed bag's mass in childrenBodyBagWeight, and SelectedObject
 * compares against that record to choose the outcome.
 */
#include "game/world/flags/InsideMortuaryRoomFlagObject.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/RandomHelper.h"

namespace nw::game {

void InsideMortuaryRoomFlagObject::Start() {
    FlagObjectBase::Start();
    SetBodybags();
}

void InsideMortuaryRoomFlagObject::SetBodybags() {
    if (!bodyBags) {
        Log::Warning(DebugName() + ": no body bag to lay out");
        return;
    }
    const std::vector<PointLocation> points = RandomHelper::RandomArray(pointLocations);
    // A negative total counts as zero, and the total is capped at the points available: 5 bags
    // with 3 points gives 3.
    const int count = std::min(std::max(totalBodyBags, 0), static_cast<int>(points.size()));
    if (count < totalBodyBags)
        Log::Warning(DebugName() + ": " + std::to_string(totalBodyBags) + " body bags but only " +
                     std::to_string(points.size()) + " points; laying out " + std::to_string(count));
    for (int i = 0; i < count; ++i) {
        const PointLocation& point = points[static_cast<std::size_t>(i)];
        GameObject& bag = Instantiate(*bodyBags, &transform(), point.position, point.rotation);
        Rigidbody* body = bag.GetComponentInChildren<Rigidbody>(true);
        if (!body) {
            Log::Warning(DebugName() + ": the body bag template has no rigid body");
            continue;
        }
        // The flag is set only for a bag that has a rigid body, so one skipped above does not
        // count as the child's.
        if (!isCorrectBodySpawned) {
            childrenBodyBagWeight = body->mass();
            isCorrectBodySpawned = true;
        } else {
            // With a template mass of 20 the others weigh 22 to 29, so none can equal the child's.
            body->SetMass(body->mass() + static_cast<float>(RandomHelper::Range(2, 10)));
        }
    }
}

void InsideMortuaryRoomFlagObject::SelectedObject(Ref<Rigidbody> bodyBag) {
    Rigidbody* body = bodyBag.Get();
    if (!body) return;
    // Exact float comparison holds here because the record was read from the body unaltered; it
    // relies on nothing else changing a bag's mass after the layout.
    const bool isChild = isCorrectBodySpawned && body->mass() == childrenBodyBagWeight;
    Destroy(&body->gameObject());
    if (GameObject* kid = kidOnTableObject.Get()) Destroy(kid);
    if (isChild)
        PlayOutcome(successfulPlayable, &FlagObjectBase::AdvanceStory);
    else
        PlayOutcome(failingPlayable, &FlagObjectBase::KillPlayer);
}

}  // namespace nw::game
