#include "game/story/DataManager.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"

namespace nw::game {

void DataManager::Awake() {
    SingletonWithDontDestroyOnLoad::Awake();
    if (IsDuplicate() || sharedValuesAsset.empty() || !content::HasLibrary()) return;
    try {
        const auto values = content::LoadAsset<DataManagerSharedValues>(sharedValuesAsset);
        environmentMask = values->environmentMask;
        itemAndReactableMask = values->itemAndReactableMask;
        itemMask = values->itemMask;
    } catch (const content::ContentError& e) {
        // The masks stay as configured; aiming at items then finds nothing, which the log explains.
        Log::Error(std::string("DataManager: shared values not loaded: ") + e.what());
    }
}

}  // namespace nw::game
