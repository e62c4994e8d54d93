#include "game/core/CoreTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/GameplayManager.h"

namespace nw::game {

void RegisterCoreTypes(content::TypeRegistry& types) {
    types.Component<GameplayManager>("GameplayManager")
        .Field("mainScene", &GameplayManager::mainScene)
        .Field("cameraMapsObject", &GameplayManager::cameraMapsObject);
}

}  // namespace nw::game
