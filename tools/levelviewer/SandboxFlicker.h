#pragma once
// Switches a lamp object on and off at random intervals, as a timed sequence.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace nw::levelviewer {

class SandboxFlicker : public Component {
public:
    Ref<GameObject> lamp;
    float minInterval = 0.05f;  // seconds between switches
    float maxInterval = 0.5f;

    int switches() const { return switches_; }

    void Start() override;

private:
    Sequence Flicker();
    int switches_ = 0;
};

}  // namespace nw::levelviewer
