/*
 * Schedules its own object for destruction 15 seconds after it starts.
 */
#include "game/world/DestroyParticleController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace nw::game {

void DestroyParticleController::Start() { nw::Destroy(&gameObject(), kLifetime); }

}  // namespace nw::game
