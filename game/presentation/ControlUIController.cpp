/*
 * Sends the main menu its next page when the timer reports or a caller asks, and only logs a
 * warning when there is no menu manager.
 */
#include "game/presentation/ControlUIController.h"

#include <string>

#include "engine/core/Log.h"
#include "game/menus/MainMenuManager.h"

namespace nw::game {

void ControlUIController::Update() {
    if (transitionTimeChecker.IsUpdatingTime()) NextContent();
}

// Leaves the timer untouched, so a tap does not itself restart the interval.
void ControlUIController::NextContent() {
    if (MainMenuManager* menu = MainMenuManager::Instance()) {
        menu->AddMainMenuContent(nextMainMenuContent);
    } else {
        Log::Warning(DebugName() + ": no MainMenuManager for the page " +
                     std::string(EnumName(nextMainMenuContent)));
    }
}

}  // namespace nw::game
