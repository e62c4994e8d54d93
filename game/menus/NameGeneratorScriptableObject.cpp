/*
 * Builds a random full name from two independent draws.
 */
#include "game/menus/NameGeneratorScriptableObject.h"

#include "game/core/RandomHelper.h"

namespace nw::game {

std::string NameGeneratorScriptableObject::GetRandomName() const {
    const std::string first = RandomHelper::GetRandomElement(firstName);
    const std::string second = RandomHelper::GetRandomElement(secondName);
    // Tests the drawn parts, not the lists, so a blank entry also drops the space.
    if (first.empty() || second.empty()) return first + second;
    return first + " " + second;
}

}  // namespace nw::game
