#pragma once
// A cutscene in which the player character itself is animated. This first slice says in the log that
// it was asked to play; binding the player's animator, taking control away, the closing black fade
// and handing the player back join it later.
#include "engine/core/Component.h"

namespace nw::game {

class IncludePlayerPlayableDirectorController : public nw::Component {
public:
    // Plays with the run's player; the cutscene's object is destroyed at full black.
    void PlayDirector();
};

}  // namespace nw::game
