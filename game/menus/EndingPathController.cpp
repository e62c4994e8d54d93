/*
 * Picks the escape ending from the player's inventory and stores it in DataManager for others to
 * read.
 */
#include "game/menus/EndingPathController.h"

#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/story/DataManager.h"

namespace nw::game {

void EndingPathController::CalculateEnding() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    const PlayerController* player = data->playerController.Get();
    const PlayerInventoryController* inventory = player ? player->playerInventoryController.Get() : nullptr;
    // Starts false without a player or inventory, so the && below never reaches the null pointer
    // and the result is the crazy ending.
    bool allFragments = inventory != nullptr;
    for (ItemType fragment :
         {ItemType::FragmentA, ItemType::FragmentB, ItemType::FragmentC, ItemType::FragmentD,
          ItemType::FragmentE, ItemType::FragmentF, ItemType::FragmentG})
        allFragments = allFragments && inventory->IsObtained(fragment);
    data->endingPathType = allFragments ? EndingPathType::ConsciousEnding : EndingPathType::CrazyEnding;
}

}  // namespace nw::game
