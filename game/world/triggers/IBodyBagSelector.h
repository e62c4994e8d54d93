#pragma once
// The mortuary's choice: it takes the rigid body of the body bag delivered onto its spot and judges
// it by its mass.
#include "engine/core/Ref.h"

namespace nw {
class Rigidbody;
}

namespace nw::game {

class IBodyBagSelector {
public:
    virtual ~IBodyBagSelector() = default;
    virtual void SelectedObject(Ref<Rigidbody> bodyBag) = 0;
};

}  // namespace nw::game
