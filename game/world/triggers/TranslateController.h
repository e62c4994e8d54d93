#pragma once
// A sign or label in the world: on its first frame the text element on its object shows stringId in
// the current language.
#include "engine/core/Component.h"
#include "game/shared/TextEnums.h"

namespace nw::game {

class TranslateController : public nw::Component {
public:
    StringId stringId = StringId::TapToContinue;

    void Start() override;
};

}  // namespace nw::game
