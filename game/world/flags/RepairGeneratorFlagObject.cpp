/*
 * Runs the repair over currentIndexOfProcedure, which indexes both the parts to place and the
 * entries to fit. SpawnItem places the current part; Validate checks the inventory for it and
 * advances the index. AfterFitting, called back by the cutscene or directly when there is none,
 * then places the next part or shows the powered generator.
 */
#include "game/world/flags/RepairGeneratorFlagObject.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/RandomHelper.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/presentation/MessageManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

void RepairGeneratorFlagObject::SpawnItem() {
    DataManager* data = DataManager::Instance();
    // Done ahead of the checks below, so the to-do list gains its entry even when no part can be
    // placed.
    if (FlagData* current = data ? data->currentFlag() : nullptr) current->PushCurrentItemRequire();

    const auto index = static_cast<std::size_t>(currentIndexOfProcedure);
    if (currentIndexOfProcedure < 0 || index >= dropableItemControllers.size() ||
        !dropableItemControllers[index]) {
        Log::Warning(DebugName() + ": no part to place for procedure entry " +
                     std::to_string(currentIndexOfProcedure));
        return;
    }
    // The front() call below needs at least one point.
    if (pointLocations.empty()) {
        Log::Warning(DebugName() + ": no point to place the part at");
        return;
    }
    // Copied by value, since the shuffled list is a temporary that is gone after this statement.
    const PointLocation point = RandomHelper::RandomArray(pointLocations).front();
    Instantiate(*dropableItemControllers[index], &transform(), point.position, point.rotation);
}

void RepairGeneratorFlagObject::Validate() {
    // Once the last entry is fitted the index equals the size, so further calls end here.
    if (currentIndexOfProcedure < 0 ||
        static_cast<std::size_t>(currentIndexOfProcedure) >= procedureUsingItemAndPlayables.size())
        return;
    const ProcedureUsingItem entry =
        procedureUsingItemAndPlayables[static_cast<std::size_t>(currentIndexOfProcedure)];

    const DataManager* data = DataManager::Instance();
    const PlayerController* player = data ? data->playerController.Get() : nullptr;
    const PlayerInventoryController* inventory = player ? player->playerInventoryController.Get() : nullptr;
    if (!inventory || !inventory->IsObtained(entry.itemType)) {
        if (MessageManager* messages = MessageManager::Instance())
            messages->PopNeedItemMessage(entry.itemType);
        return;
    }

    // Hidden while the part is being fitted; AfterFitting shows it again only if entries remain,
    // otherwise the powered object takes its place.
    if (GameObject* generator = generatorObject.Get()) generator->SetActive(false);
    // Advanced before AfterFitting runs, so its SpawnItem call already places the next part. With
    // two entries, fitting the first gives index 1 and entriesRemain true, and fitting the second
    // gives 2 and false.
    ++currentIndexOfProcedure;
    const bool entriesRemain =
        static_cast<std::size_t>(currentIndexOfProcedure) < procedureUsingItemAndPlayables.size();

    IncludePlayerPlayableDirectorController* director = entry.playableIncludePlayer.Get();
    if (!director) {
        // Without its cutscene the part is still fitted, so the repair cannot stall.
        Log::Warning(DebugName() + ": no cutscene for fitting " + std::string(EnumName(entry.itemType)));
        AfterFitting(entry, entriesRemain);
        return;
    }
    director->gameObject().SetActive(true);
    // The entry and the flag are captured by value, so the callback does not depend on this
    // function's locals still existing.
    director->PlayDirector([this, entry, entriesRemain] { AfterFitting(entry, entriesRemain); });
}

void RepairGeneratorFlagObject::AfterFitting(const ProcedureUsingItem& entry, bool entriesRemain) {
    if (entriesRemain) {
        SpawnItem();
        if (GameObject* generator = generatorObject.Get()) generator->SetActive(true);
    } else if (GameObject* powered = generatorPoweredObject.Get()) {
        powered->SetActive(true);
    }
    if (GameObject* shown = entry.activedGameObject.Get()) shown->SetActive(true);
    if (IncludePlayerPlayableDirectorController* director = entry.playableIncludePlayer.Get())
        Destroy(&director->gameObject());
}

}  // namespace nw::game
