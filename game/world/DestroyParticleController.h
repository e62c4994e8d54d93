#pragma once
// A one-shot particle effect that clears itself away.
#include "engine/core/Component.h"

namespace nw::game {

class DestroyParticleController : public nw::Component {
public:
    static constexpr double kLifetime = 15;

    void Start() override;
};

}  // namespace nw::game
