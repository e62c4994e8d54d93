#pragma once
// Mixer groups and named sounds.
#include "engine/core/Enum.h"

namespace nw::game {

// The mixer group a sound plays through.
NW_ENUM(AudioType, BGM, SFX, Voice)

// Every named sound of the game.
NW_ENUM(AudioName, BGM_HauntedHospital, BGM_MainMenu, SFX_VolumeTest, BGM_SusterChase, SFX_PhoneNotification,
        Voice_HeavyBreathing, SFX_OpenLocker, SFX_CloseLocker, SFX_EnergyDrink, SFX_Medkit, SFX_Jumpscare,
        SFX_HandphoneUp, SFX_HandphoneDown, SFX_ChatterNotification, SFX_PickItem, SFX_InteractSwitch,
        SFX_DrawerMetalOpen, SFX_DrawerWoodOpen, SFX_DrawerMetalClose, SFX_DrawerWoodClose, BGM_saraf)

}  // namespace nw::game
