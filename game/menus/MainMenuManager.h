#pragma once
// The main menu's manager. This first slice clears what a finished or abandoned run leaves behind and
// starts the game: with a saved run it continues on the first floor, otherwise it starts a new game
// with the intro. The menu's pages, its dialogs (continue or new game, quit) and their animation come
// with the menu issue.
#include "game/core/Singleton.h"
#include "game/shared/MenuEnums.h"

namespace nw::game {

class MainMenuManager : public Singleton<MainMenuManager> {
public:
    void Awake() override;

    // The start button.
    void InteractStart();
    void NewGame();
    void ContinueGame();
    // Shows a page of the menu. Minimal so far (it logs the page), for the timed page advance; the
    // menu's pages replace it.
    void AddMainMenuContent(MainMenuContentType mainMenuContentType);
};

}  // namespace nw::game
