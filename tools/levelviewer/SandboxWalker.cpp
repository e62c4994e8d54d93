#include "tools/levelviewer/SandboxWalker.h"

#include <glm/geometric.hpp>

namespace nw::levelviewer {

void SandboxWalker::Update() {
    auto* agent = GetComponent<NavMeshAgent>();
    if (!agent || !target || arrived_) return;
    // Asking every frame lets the path through a door open as soon as the door does.
    agent->SetDestination(target->position());
    if (glm::distance(transform().position(), target->position()) <= arriveDistance) {
        arrived_ = true;
        Log::Info(gameObject().name() + " arrived at " + target->gameObject().name());
    }
}

}  // namespace nw::levelviewer
