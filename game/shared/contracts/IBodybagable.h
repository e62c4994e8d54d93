#pragma once
// A body bag that a drop zone accepts. A class that is also an IPickable answers IsDropped once for
// both.
#include "engine/core/Ref.h"

namespace nw {
class Rigidbody;
}

namespace nw::game {

class IBodybagable {
public:
    virtual ~IBodybagable() = default;

    virtual Ref<Rigidbody> GetRigidbody() const = 0;
    virtual bool IsDropped() const = 0;
};

}  // namespace nw::game
