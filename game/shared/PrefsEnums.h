#pragma once
// Save-store keys and settings values.
#include "engine/core/Enum.h"

namespace nw::game {

// Real-valued save-store entries. The member name is the stored key: never rename a member.
NW_ENUM(FloatPrefsEnum, Settings_Audio_BGM_Volume, Settings_Audio_SFX_Volume, Settings_Audio_Voice_Volume,
        Settings_Control_Camera_Sensitivity)

// Integer save-store entries. The member name is the stored key: never rename a member.
NW_ENUM(IntPrefsEnum, Settings_Graphic_Quality_Index, Settings_Language_Locate_Index,
        PlayerData_Neuropoint_Valueable_Coin, PlayerData_Neuropoint_Store_AlreadyPurchase,
        PlayerData_Ability_Stamina_Pip, PlayerData_Ability_Health_Pip, PlayerData_Ability_Flashlight_Pip,
        PlayerData_Ability_MapItemLocation_Pip, PlayerData_Gameplay_Continue_Condition,
        PlayerData_Gameplay_ContinueScene_Index, PlayerData_Gameplay_ContinueFlag_Index,
        GameplayEnding_Dead_Condition, GameplayEnding_Crazy_Condition, GameplayEnding_Conscious_Condition,
        PlayerData_Prescription_Common, PlayerData_Prescription_Primary, PlayerData_Prescription_Important,
        PlayerData_Gameplay_Loaded, PlayerData_OneTimeTutorial_Phone)

// Graphics quality levels; stored as an integer.
NW_ENUM(SettingGraphicType, Low, Med, High)

// Languages of the localized text; stored as an integer.
NW_ENUM(LanguageType, Indonesia, English)

}  // namespace nw::game
