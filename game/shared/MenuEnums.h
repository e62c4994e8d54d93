#pragma once
// Main menu pages and dialogs.
#include "engine/core/Enum.h"

namespace nw::game {

NW_ENUM(MainMenuContentType, Disclaimer, Continue_Tap, Main_Menu, Neuropoint, Settings, Credits)

// Confirmation dialogs of the main menu.
NW_ENUM(ModalContentType, Exit, Continue_And_New_Game)

}  // namespace nw::game
