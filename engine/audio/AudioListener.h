#pragma once
// Where the game hears from: put one on the camera. The service hears through the most recently
// enabled active listener; its position and right vector decide distance and panning of 3D sources.
#include "engine/core/Component.h"

namespace nw {

class AudioListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace nw
