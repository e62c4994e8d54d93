/*
 * Binds the story records and the data manager to the content type registry, so that content can
 * set their fields and call their operations by name. The strings are the names content uses, so
 * renaming a C++ member should leave its string alone unless the content changes with it.
 * SpawnGameObjectData is registered ahead of FlagData, which holds a list of it, and both come
 * before the component.
 */
#include "game/story/StoryTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/player/PlayerController.h"
#include "game/story/DataManager.h"
#include "game/story/FlagData.h"
#include "game/story/SpawnGameObjectData.h"

namespace nw::game {

void RegisterStoryTypes(content::TypeRegistry& types) {
    types.Record<SpawnGameObjectData>("SpawnGameObjectData")
        .Field("gameObject", &SpawnGameObjectData::gameObject)
        .Field("parent", &SpawnGameObjectData::parent)
        .Field("position", &SpawnGameObjectData::position)
        .Field("rotation", &SpawnGameObjectData::rotation)
        .Field("setOnLocal", &SpawnGameObjectData::setOnLocal);
    // isActive and currentItemRequires are left out because they hold progress made at run time: a
    // step begins inactive and with no item revealed, and content has no name by which to set
    // either.
    types.Record<FlagData>("FlagData")
        .Field("respawnOnCurrentPosition", &FlagData::respawnOnCurrentPosition)
        .Field("playerPointLocation", &FlagData::playerPointLocation)
        .Field("playerPointDirection", &FlagData::playerPointDirection)
        .Field("memoFlag", &FlagData::memoFlag)
        .Field("itemRequires", &FlagData::itemRequires)
        .Field("isItemProcedure", &FlagData::isItemProcedure)
        .Field("activeGameObjects", &FlagData::activeGameObjects)
        .Field("deactiveGameObjects", &FlagData::deactiveGameObjects)
        .Field("spawnGameObjectDatas", &FlagData::spawnGameObjectDatas)
        .Field("playableDirector", &FlagData::playableDirector)
        .Field("includePlayableType", &FlagData::includePlayableType);
    // The names interactSprite and takeItemSprite bind to the texture members. Doors and items
    // read the separate sprite members of the data manager, so a content name here does not lead
    // to the C++ member of the same name.
    types.Component<DataManager>("DataManager")
        .Field("playerTemplate", &DataManager::playerTemplate)
        .Field("doorMask", &DataManager::doorMask)
        .Field("playerMask", &DataManager::playerMask)
        .Field("targetableRaycastOfEnemyMask", &DataManager::targetableRaycastOfEnemyMask)
        .Field("environmentMask", &DataManager::environmentMask)
        .Field("itemAndReactableMask", &DataManager::itemAndReactableMask)
        .Field("itemMask", &DataManager::itemMask)
        .Field("interactSprite", &DataManager::interactSpriteTexture)
        .Field("takeItemSprite", &DataManager::takeItemSpriteTexture)
        .Field("wikiAsset", &DataManager::wikiAsset)
        .Field("nameGeneratorAsset", &DataManager::nameGeneratorAsset)
        .Field("characterWikiActives", &DataManager::characterWikiActives)
        // A scene that places its player itself (a lab) names it here.
        .Field("playerController", &DataManager::playerController)
        .Operation("NextFlag", &DataManager::NextFlag)
        .Operation("SetLevelModeToNone", &DataManager::SetLevelModeToNone)
        .Operation("SetLevelModeToLow", &DataManager::SetLevelModeToLow)
        .Operation("SetLevelModeToMedium", &DataManager::SetLevelModeToMedium)
        .Operation("SetLevelModeToHigh", &DataManager::SetLevelModeToHigh)
        .Operation("RewardLoadCheckpoint", &DataManager::RewardLoadCheckpoint);
}

}  // namespace nw::game
