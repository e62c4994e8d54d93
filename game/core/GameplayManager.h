#pragma once
// The per-scene gameplay manager. This first slice holds the scene root that gameplay objects are
// spawned under; the story start, the ambient music and the enemies join it later.
//
//   Transform* root = GameplayManager::Instance() ? GameplayManager::Instance()->mainScene.Get() : nullptr;
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/Singleton.h"

namespace nw::game {

class GameplayManager : public Singleton<GameplayManager> {
public:
    // Configured: the root under which the player, spawned enemies, scares and cutscenes are placed.
    Ref<Transform> mainScene;
};

}  // namespace nw::game
