#pragma once
// The per-scene manager of a gameplay scene. This first slice holds the two scene objects others
// read: the root gameplay objects are placed under and the camera of the phone's map. The scene's
// start-up (music, story records, the player's re-parenting) comes with the scene-frame issue.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/Singleton.h"

namespace nw::game {

class GameplayManager : public Singleton<GameplayManager> {
public:
    // Under which the player, spawned enemies and cutscene objects are placed.
    Ref<Transform> mainScene;
    // The camera that draws the phone's map.
    Ref<GameObject> cameraMapsObject;
};

}  // namespace nw::game
