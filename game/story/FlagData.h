#pragma once
// The record of one story step, configured in a scene's StorylineManager: where the player continues,
// what the step needs and what it shows, hides, spawns and plays when it starts.
//
//   {"memoFlag": "FindClueInOfficeRoom", "playerPointLocation": [12, 0, 18],
//    "playerPointDirection": [0, 90, 0], "itemRequires": ["OfficeKey", "MortuaryKey"],
//    "activeGameObjects": ["Story/OfficeClues"], "includePlayableType": "None"}
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/shared/ItemEnums.h"
#include "game/shared/StoryEnums.h"
#include "game/story/SpawnGameObjectData.h"

namespace nw::game {

struct FlagData {
    // Reached in this run; set at run time.
    bool isActive = false;
    // A checkpoint reward during this step keeps the player where they are (true) or reloads the
    // scene at the saved step (false).
    bool respawnOnCurrentPosition = true;
    Vector3 playerPointLocation{0, 0, 0};
    Quaternion playerPointDirection{1, 0, 0, 0};
    MemoFlag memoFlag = MemoFlag::WakeUpAndOpenUGDDoor;
    std::vector<ItemType> itemRequires;
    // The required items revealed so far, for a step that reveals them one by one.
    std::vector<ItemType> currentItemRequires;
    bool isItemProcedure = false;
    std::vector<Ref<GameObject>> activeGameObjects;
    std::vector<Ref<GameObject>> deactiveGameObjects;
    std::vector<SpawnGameObjectData> spawnGameObjectDatas;
    Ref<PlayableDirector> playableDirector;
    IncludePlayerPlableDirectorType includePlayableType = IncludePlayerPlableDirectorType::None;

    // Appends the first item of itemRequires not yet revealed; nothing once all are.
    void PushCurrentItemRequire();
    // Appends `itemType` unless it is already revealed.
    void AddCurrentItemRequire(ItemType itemType);
    // What the phone's note lists: the revealed items of a one-by-one step, else every required item.
    std::vector<ItemType> GetItemRequiresActives() const;
    // The step's localized title and description; empty without a language manager.
    std::string GetTitle() const;
    std::string GetDescription() const;
};

}  // namespace nw::game
