#pragma once
// A trigger volume below or around the level: whatever enters or stays in it is logged, and put back
// where it belongs when it can be (IOutOfBoundable: the player, carried props).
#include "engine/core/Component.h"
#include "engine/physics/ITriggerListener.h"

namespace nw::game {

class OutOfBoundDetection : public nw::Component, public nw::ITriggerListener {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    void PutBack(Collider& other);
};

}  // namespace nw::game
