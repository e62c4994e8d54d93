#pragma once
// Turns its object steadily about its own axes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nw::levelviewer {

class SandboxSpinner : public Component {
public:
    Vector3 degreesPerSecond{0, 90, 0};

    void Update() override;
};

}  // namespace nw::levelviewer
