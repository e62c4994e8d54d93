/*
 * Registers the save-store manager for content files, which can set only its saving indicator;
 * default tables stay unlisted.
 */
#include "game/persistence/PersistenceTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/persistence/PlayerPrefsManager.h"

namespace nw::game {

void RegisterPersistenceTypes(content::TypeRegistry& types) {
    types.Component<PlayerPrefsManager>("PlayerPrefsManager")
        .Field("savingObject", &PlayerPrefsManager::savingObject);
}

}  // namespace nw::game
