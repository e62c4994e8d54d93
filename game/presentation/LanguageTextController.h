#pragma once
// Puts the current language's text of an interface identifier into its object's text element on its
// first frame (a menu's "Tap to continue", say).
#include "engine/core/Component.h"
#include "game/shared/TextEnums.h"

namespace nw::game {

class LanguageTextController : public nw::Component {
public:
    StringId stringId = StringId::TapToContinue;

    void Start() override { Refresh(); }
    // Fetches the text again (after a change of language).
    void Refresh();
};

}  // namespace nw::game
