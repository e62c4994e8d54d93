#pragma once
// The run's story manager. This first slice holds what the world's objects read from it: the run's
// player and the icon interactable objects show on the interact button. The story steps, the
// player's spawning and the layer masks join it later.
//
//   if (auto* data = DataManager::Instance(); data && data->playerController) ...
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/core/SingletonWithDontDestroyOnLoad.h"

namespace nw::game {

class PlayerController;

class DataManager : public SingletonWithDontDestroyOnLoad<DataManager> {
public:
    // The run's one player.
    Ref<PlayerController> playerController;
    // Shown on the interact button while an interactable object is aimed at.
    ui::Sprite interactSprite;
};

}  // namespace nw::game
