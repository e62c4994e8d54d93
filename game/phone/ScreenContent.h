#pragma once
// One screen of the phone: the template its copy is built from, which screen it is, where its back
// button leads and the app it belongs to.
#include "engine/core/ObjectTemplate.h"
#include "game/shared/PhoneEnums.h"

namespace nw::game {

struct ScreenContent {
    TemplateRef content;
    Intent intent = Intent::Home_Main;
    Intent beforeIntent = Intent::Home_Main;
    // None for the home screen.
    PackageName packageName = PackageName::None;
    // Pops the copy in when shown.
    bool animate = true;
    // Rebuilds the screen when the phone is opened on it.
    bool refreshOnAwake = true;
};

}  // namespace nw::game
