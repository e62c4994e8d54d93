#pragma once
// The exit key: taking it opens the way to the ending through the hospital's exit.
#include "game/world/DropableItemController.h"

namespace nw::game {

class ExitKeyDropableItemController : public DropableItemController {
public:
    ItemData TakeItem() override;
};

}  // namespace nw::game
