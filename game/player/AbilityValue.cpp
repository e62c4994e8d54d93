/*
 * Turns a stored upgrade level into an ability's value: level 3 gives 130, and level -2 gives 100.
 */
#include "game/player/AbilityValue.h"

#include <algorithm>

#include "game/persistence/PlayerPrefsManager.h"

namespace nw::game {

float AbilityValue(IntPrefsEnum pipKey) {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    const int pips = prefs ? std::max(0, prefs->GetInt(pipKey)) : 0;
    return kAbilityBaseValue + kAbilityValuePerPip * static_cast<float>(pips);
}

}  // namespace nw::game
