/*
 * Start launches one endless sequence that waits a random time, then toggles the lamp if it still
 * resolves.
 */
#include "tools/levelviewer/SandboxFlicker.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace nw::levelviewer {

void SandboxFlicker::Start() { StartSequence(Flicker()); }

Sequence SandboxFlicker::Flicker() {
    while (true) {
        // Swapped limits are put in order: 0.5 and 0.05 still wait between 0.05 and 0.5.
        const float low = std::max(0.0f, std::min(minInterval, maxInterval));
        const float high = std::max(minInterval, maxInterval);
        co_await WaitSeconds(Random::Range(low, high));
        if (GameObject* target = lamp.Get()) {
            target->SetActive(!target->activeSelf());
            ++switches_;
        }
    }
}

}  // namespace nw::levelviewer
