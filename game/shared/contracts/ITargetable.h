#pragma once
// Something enemies can hunt. Only the player is one; enemies look for it through this contract alone,
// so hiding or disabling the player is one flag that every search respects.
//
//   if (auto* target = collider.GetComponent<ITargetable>(); target && target->EnableTargetable())
//       agent.SetDestination(target->TargetPosition());
#include "engine/core/Math.h"

namespace nw::game {

class ITargetable {
public:
    virtual ~ITargetable() = default;

    // True while enemies may notice and pursue it.
    virtual bool EnableTargetable() const = 0;
    // The world position enemies steer to.
    virtual Vector3 TargetPosition() const = 0;
    virtual bool IsTargetMove() const = 0;
};

}  // namespace nw::game
