/*
 * Gives an item's data the means to remove the world object that carries it.
 */
#include "game/shared/contracts/ItemData.h"

#include "engine/core/Engine.h"

namespace nw::game {

void ItemData::DestroyOnUse() const {
    if (GameObject* carrier = dropableObject.Get()) Destroy(carrier);
}

}  // namespace nw::game
