#pragma once
// A chemical bottle for the laboratory: its objectPickableStringId says which chemical it is; the
// laboratory sets it Unpickable when it takes the bottle, after which interacting does nothing.
#include "game/world/InteractPickupBase.h"

namespace nw::game {

class InteractPickupChemicalBase : public InteractPickupBase {};

}  // namespace nw::game
