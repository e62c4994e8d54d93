#pragma once
// Holds a scene's story records: one per step that can be saved while in this scene and for every
// earlier step, since a scene start activates them all.
#include <vector>

#include "game/core/Singleton.h"
#include "game/story/FlagData.h"

namespace nw::game {

class StorylineManager : public Singleton<StorylineManager> {
public:
    std::vector<FlagData> flagDatas;
};

}  // namespace nw::game
