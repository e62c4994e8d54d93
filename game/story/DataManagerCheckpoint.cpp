// DataManager: the step cutscenes and the checkpoints a run restarts from.
#include "engine/core/Log.h"
#include "game/story/DataManager.h"

namespace nw::game {

void DataManager::PlayStepCutscene(const FlagData& record) {
    Log::Info(std::string("Story: cutscene ") + std::string(EnumName(record.includePlayableType)));
}

void DataManager::RewardLoadCheckpoint() {}
void DataManager::LoadCheckpoint() {}

}  // namespace nw::game
