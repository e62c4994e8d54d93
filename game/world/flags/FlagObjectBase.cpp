/*
 * Gives story-step objects their shared actions: placing an item at a random point, playing a
 * closing cutscene, and advancing the story or killing the player. The last two are static, so a
 * callback handed to PlayOutcome can call them without holding on to the step object.
 */
#include "game/world/flags/FlagObjectBase.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/RandomHelper.h"
#include "game/player/PlayerController.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/story/DataManager.h"

namespace nw::game {

GameObject* FlagObjectBase::SpawnAtRandomPoint(const std::vector<PointLocation>& points,
                                               const TemplateRef& item) {
    if (!item) {
        Log::Warning(DebugName() + ": nothing to place");
        return nullptr;
    }
    if (points.empty()) {
        Log::Warning(DebugName() + ": no point to place " + std::string(item->templateName()) + " at");
        return nullptr;
    }
    // The empty check above guarantees that front() has an entry; the point is copied so it
    // outlives the list RandomArray returns.
    const PointLocation point = RandomHelper::RandomArray(points).front();
    return &Instantiate(*item, &transform(), point.position, point.rotation);
}

void FlagObjectBase::PlayOutcome(Ref<IncludePlayerPlayableDirectorController> cutscene,
                                 std::function<void()> inMidTransition) {
    IncludePlayerPlayableDirectorController* director = cutscene.Get();
    if (!director) {
        Log::Warning(DebugName() + ": no closing cutscene; its outcome comes at once");
        // Called without a check, so callers must pass a real function: an empty std::function
        // throws when called.
        inMidTransition();
        return;
    }
    director->gameObject().SetActive(true);
    director->PlayDirector(std::move(inMidTransition));
}

void FlagObjectBase::AdvanceStory() {
    if (DataManager* data = DataManager::Instance()) data->NextFlag();
}

void FlagObjectBase::KillPlayer() {
    DataManager* data = DataManager::Instance();
    // Does nothing when there is no DataManager or no player.
    if (PlayerController* player = data ? data->playerController.Get() : nullptr) player->DeadPlayer();
}

}  // namespace nw::game
