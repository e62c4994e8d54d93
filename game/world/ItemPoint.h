#pragma once
// Marks a spawn point under a spawner that collects its points itself (automaticItemPoint).
#include "engine/core/Component.h"

namespace nw::game {

class ItemPoint : public nw::Component {};

}  // namespace nw::game
