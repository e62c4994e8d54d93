#pragma once
// Moves the main menu on to its next page by itself: every `transitionTimeChecker.duration` seconds
// after the page with this component appears (a disclaimer, a "tap to continue"), and at once when a
// tap-to-continue control calls NextContent.
#include "engine/core/Component.h"
#include "game/core/TimeChecker.h"
#include "game/shared/MenuEnums.h"

namespace nw::game {

class ControlUIController : public nw::Component {
public:
    TimeChecker transitionTimeChecker{5.0f};
    MainMenuContentType nextMainMenuContent = MainMenuContentType::Main_Menu;

    void Awake() override { transitionTimeChecker.UpdateTime(); }
    void Update() override;
    void NextContent();
};

}  // namespace nw::game
