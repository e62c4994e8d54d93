#pragma once
// A level designer's start at any story step: saves `step` as the run's progress before the first
// scene loads, so a gameplay scene continues there as a saved run would (every earlier step
// activated, its items handed back). The save store's first-launch defaults are written first, as the
// game's own first launch would.
//
//   game::SaveDebugStartStep(MemoFlag::RepairGenerator);   // then load "Floor 1 Scene"
#include "game/shared/StoryEnums.h"

namespace nw::game {

void SaveDebugStartStep(MemoFlag step);

}  // namespace nw::game
