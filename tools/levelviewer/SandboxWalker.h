#pragma once
// Walks its navigation agent to a target and says when it arrives.
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"

namespace nw::levelviewer {

class SandboxWalker : public Component {
public:
    Ref<Transform> target;
    float arriveDistance = 0.6f;

    bool arrived() const { return arrived_; }
    void Update() override;

private:
    bool arrived_ = false;
};

}  // namespace nw::levelviewer
