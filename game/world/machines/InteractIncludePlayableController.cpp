/*
 * Plays a cutscene on use and then swaps this object for an item. Interact settles which director
 * to play, copying it from a template if asked, and gives PlayDirector a callback to LeaveItem,
 * which removes the cutscene and this object and spawns the item.
 */
#include "game/world/machines/InteractIncludePlayableController.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameplayManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

void InteractIncludePlayableController::Interact(Ref<PlayerController>) {
    // The cutscene takes the player away at once; a second use before its full black would play it twice.
    if (played_) return;
    if (isTemplate) {
        if (!directorControllerTemplate) {
            Log::Warning(DebugName() + ": no cutscene template to copy");
            return;
        }
        try {
            // The copy becomes a sibling of this object rather than its child, so it does not hang
            // on this object in the hierarchy.
            GameObject& copy = Instantiate(*directorControllerTemplate, transform().parent());
            directorController = copy.GetComponentInChildren<IncludePlayerPlayableDirectorController>(true);
        } catch (const std::exception& e) {
            Log::Error(DebugName() + ": the cutscene could not be built (" + e.what() + ")");
            return;
        }
    }
    IncludePlayerPlayableDirectorController* director = directorController.Get();
    if (!director) {
        Log::Warning(DebugName() + ": no cutscene to play");
        return;
    }
    // Set only once there is a director to play, so a use that failed above leaves a later one
    // free to try again.
    played_ = true;
    director->gameObject().SetActive(true);
    director->PlayDirector([this] { LeaveItem(); });
}

void InteractIncludePlayableController::LeaveItem() {
    if (IncludePlayerPlayableDirectorController* director = directorController.Get())
        Destroy(&director->gameObject());
    // The item's template and placement are members still read below, so this relies on Destroy
    // not freeing the object at once.
    Destroy(&gameObject());
    if (!spawnItem) return;
    const GameplayManager* gameplay = GameplayManager::Instance();
    Transform* root = gameplay ? gameplay->mainScene.Get() : nullptr;
    Instantiate(*spawnItem, root, itemPosition, itemRotation);
}

ui::Sprite InteractIncludePlayableController::ReactableImage() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->interactSprite : ui::Sprite{};
}

}  // namespace nw::game
