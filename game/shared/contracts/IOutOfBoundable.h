#pragma once
// Something put back where it started when it falls out of the level.
#include "engine/core/Math.h"

namespace nw::game {

class IOutOfBoundable {
public:
    virtual ~IOutOfBoundable() = default;

    virtual Vector3 GetDefaultPosition() const = 0;
    virtual Quaternion GetDefaultRotation() const = 0;
    virtual void SetDefaultPositionAndRotation() = 0;
};

}  // namespace nw::game
