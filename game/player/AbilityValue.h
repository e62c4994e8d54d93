#pragma once
// The value of an upgradeable ability (stamina, health, flashlight battery): 100 + 10 × the level
// bought, as the save store holds it.
#include "game/shared/PrefsEnums.h"

namespace nw::game {

inline constexpr float kAbilityBaseValue = 100;
inline constexpr float kAbilityValuePerPip = 10;

// Reads the level under `pipKey` through PlayerPrefsManager; level 0 when no manager exists, and a
// negative stored level counts as 0.
float AbilityValue(IntPrefsEnum pipKey);

}  // namespace nw::game
