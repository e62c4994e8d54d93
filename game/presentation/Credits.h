#pragma once
// The credits page of the main menu: while it is up its own music plays instead of the menu's.
// The page scrolls by its content (an AnimationUIController moving the list up).
#include "engine/core/Component.h"

namespace nw::game {

class Credits : public nw::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    // The page's back control.
    void CloseCredits();
};

}  // namespace nw::game
