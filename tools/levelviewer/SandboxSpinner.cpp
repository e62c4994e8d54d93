/*
 * Scales the turn by the frame time, so speed does not depend on frame rate.
 */
#include "tools/levelviewer/SandboxSpinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace nw::levelviewer {

void SandboxSpinner::Update() {
    transform().Rotate(degreesPerSecond * static_cast<float>(Time::deltaTime()));
}

}  // namespace nw::levelviewer
