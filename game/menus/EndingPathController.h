#pragma once
// Decides which escape ending the run reaches: all seven story fragments in the inventory lead to the
// conscious ending, any missing to the crazy one. The lift button that ends the escape asks it just
// before it changes scene.
#include "engine/core/Component.h"

namespace nw::game {

class EndingPathController : public nw::Component {
public:
    void CalculateEnding();
};

}  // namespace nw::game
