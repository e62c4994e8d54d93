#pragma once
// The phone on the player's screen. This first slice has no screens yet: it keeps which screen the
// phone is on and, when the phone is taken out, hides the notification badge and logs the screen it
// would show. The screens, apps and notifications come with the phone issue.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shared/PhoneEnums.h"

namespace nw::game {

class HandphoneHandleController : public nw::Component {
public:
    // The badge shown while a notification waits.
    Ref<GameObject> phoneNotificationObject;

    // Refreshes the current screen.
    void RefreshIntent();
    // Hides the badge; with refreshOnAwake, shows the screen of `intent`.
    void RefreshIntent(Intent intent, bool refreshOnAwake);

    Intent currentIntent() const { return currentIntent_; }

private:
    Intent currentIntent_ = Intent::Home_Main;
    bool currentRefreshOnAwake_ = true;
};

}  // namespace nw::game
