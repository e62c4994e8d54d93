/*
 * Binds the core managers' members to the names content uses for them. The strings are separate
 * from the C++ identifiers, so renaming a member leaves content working while changing a string
 * does not.
 */
#include "game/core/CoreTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/DebuggingModeManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameObjectsModifier.h"
#include "game/core/GameplayManager.h"
#include "game/core/StorylineManager.h"

namespace nw::game {

void RegisterCoreTypes(content::TypeRegistry& types) {
    // A record and not a component, because it is a plain class that other components hold as a
    // field.
    types.Record<GameObjectsModifier>("GameObjectsModifier")
        .Field("enableGameObjects", &GameObjectsModifier::enableGameObjects)
        .Field("disableGameObjects", &GameObjectsModifier::disableGameObjects)
        .Field("disableOnAwake", &GameObjectsModifier::disableOnAwake);
    types.Component<GameManager>("GameManager").Field("volumeProfile", &GameManager::volumeProfile);
    // The operations let content refer to these methods by name. currentMemoFlags has no entry,
    // since Start overwrites it with the saved steps.
    types.Component<GameplayManager>("GameplayManager")
        .Field("enemys", &GameplayManager::enemys)
        .Field("cameraMapsObject", &GameplayManager::cameraMapsObject)
        .Field("mainScene", &GameplayManager::mainScene)
        .Field("currentGameplayScene", &GameplayManager::currentGameplayScene)
        .Operation("MainAmbientScene", &GameplayManager::MainAmbientScene)
        .Operation("StartEnemy", &GameplayManager::StartEnemy)
        .Operation("DestroyEnemy", &GameplayManager::DestroyEnemy);
    types.Component<StorylineManager>("StorylineManager").Field("flagDatas", &StorylineManager::flagDatas);
    types.Component<DebuggingModeManager>("DebuggingModeManager")
        .Field("startEnemy", &DebuggingModeManager::startEnemy);
}

}  // namespace nw::game
