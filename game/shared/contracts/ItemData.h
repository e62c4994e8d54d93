#pragma once
// What a takeable item hands to the inventory: which item, its prescription category, how many units
// it adds, and the world object that carries it. A value, copied freely; the inventory keeps the first
// three fields.
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/shared/ItemEnums.h"

namespace nw {
class GameObject;
}

namespace nw::game {

struct ItemData {
    ItemType itemType = ItemType::Battery;
    // Named like its type, as content spells the field; the qualified type keeps the two apart.
    game::ItemCategoryType ItemCategoryType = game::ItemCategoryType::None;
    std::int32_t stack = 0;
    Ref<GameObject> dropableObject;

    // Destroys the carrying object at the end of the frame; nothing when it is already gone.
    void DestroyOnUse() const;
};

}  // namespace nw::game
