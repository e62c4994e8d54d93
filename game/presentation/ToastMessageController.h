#pragma once
// A control's toast: shows the current language's text of `stringId` for `duration` seconds
// (ToastMessage), from a button's "ToastMessageController.ShowToast".
#include "engine/core/Component.h"
#include "game/shared/TextEnums.h"

namespace nw::game {

class ToastMessageController : public nw::Component {
public:
    StringId stringId = StringId::TapToContinue;
    int duration = 2;

    void ShowToast();
};

}  // namespace nw::game
