#pragma once
// Scenes, playable areas and the ways the game moves between them.
#include "engine/core/Enum.h"

namespace nw::game {

// Every loadable scene; the transition manager maps each value to a scene.
NW_ENUM(SceneManagerEnum, MainMenu, Intro, Floor1Scene, Floor2Scene, Basement, Cutscene_ExitDoor, Ending_Dead,
        Ending_Crazy, Ending_Conscious, Prescription)

// The playable areas; a story flag names the area it belongs to.
NW_ENUM(GameplaySceneEnum, Floor1, Floor2, Basement)

// The area a saved game continues in; stored as an integer.
NW_ENUM(ContinueSceneEnum, Floor1Scene, Floor2Scene, Basement)

// Whether a run starts fresh or continues a saved one; stored as an integer.
NW_ENUM(GameplayContinueMode, First, Continue)

NW_ENUM(TransitionType, Black, White, Transparent, Loading_Game)

// Enemy pressure raised by story progress.
NW_ENUM(LevelMode, None, Low, Medium, High)

}  // namespace nw::game
