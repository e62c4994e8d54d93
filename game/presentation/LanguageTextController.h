#pragma once
// Puts the current language's text of an interface identifier into its object's text element on its
// first frame (a menu's "Tap to continue", say), and again whenever a language is applied.
#include "engine/core/Component.h"
#include "game/shared/TextEnums.h"

namespace nw::game {

class LanguageTextController : public nw::Component {
public:
    StringId stringId = StringId::TapToContinue;

    void Start() override { Refresh(); }
    void Update() override;
    // Fetches the text again (after a change of language).
    void Refresh();

private:
    int languageVersion_ = -1;
};

}  // namespace nw::game
