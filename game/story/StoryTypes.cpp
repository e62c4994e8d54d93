#include "game/story/StoryTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/player/PlayerController.h"
#include "game/story/DataManager.h"

namespace nw::game {

void RegisterStoryTypes(content::TypeRegistry& types) {
    types.Record<DataManagerSharedValues>("DataManagerSharedValues")
        .Field("environmentMask", &DataManagerSharedValues::environmentMask)
        .Field("itemAndReactableMask", &DataManagerSharedValues::itemAndReactableMask)
        .Field("itemMask", &DataManagerSharedValues::itemMask)
        .Field("interactSprite", &DataManagerSharedValues::interactSprite)
        .Field("takeItemSprite", &DataManagerSharedValues::takeItemSprite);
    types.Component<DataManager>("DataManager")
        .Field("environmentMask", &DataManager::environmentMask)
        .Field("itemAndReactableMask", &DataManager::itemAndReactableMask)
        .Field("itemMask", &DataManager::itemMask)
        .Field("sharedValuesAsset", &DataManager::sharedValuesAsset)
        // A scene that places its player itself (a lab) names it here.
        .Field("playerController", &DataManager::playerController);
}

}  // namespace nw::game
