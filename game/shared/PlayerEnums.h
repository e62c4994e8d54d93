#pragma once
// Player conditions, overlays and upgradeable abilities.
#include "engine/core/Enum.h"

namespace nw::game {

// Condition the player is put into when a cutscene that includes the player ends.
NW_ENUM(PlayerConditionAfterDurationType, Enable, Disable, Injured, InjuredDying)

// What the cancel button currently closes.
NW_ENUM(CancelButtonContextName, PickableObject, Inspect)

// Severity of the blood overlay.
NW_ENUM(BloodType, Normal, Critical, Dying)

// Abilities bought with the meta-game currency; each keeps a level in the save store.
NW_ENUM(NeuropointUpgradeableType, Stamina, Health, Flashlight, MapItemLocation)

}  // namespace nw::game
