/*
 * Makes the menu types known to the content system, handing the prescription and wiki records to
 * their own functions.
 */
#include "game/menus/MenusTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/menus/AdsManager.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/PrescriptionTypes.h"
#include "game/menus/WikiTypes.h"

namespace nw::game {

void RegisterMenusTypes(content::TypeRegistry& types) {
    RegisterPrescriptionTypes(types);
    RegisterWikiTypes(types);
    types.Component<AdsManager>("AdsManager");
    // The strings are the names under which the operations are registered, so renaming a method
    // leaves them as they are.
    types.Component<MainMenuManager>("MainMenuManager")
        .Operation("InteractStart", &MainMenuManager::InteractStart)
        .Operation("NewGame", &MainMenuManager::NewGame)
        .Operation("ContinueGame", &MainMenuManager::ContinueGame);
}

}  // namespace nw::game
