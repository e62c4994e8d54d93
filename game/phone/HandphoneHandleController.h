#pragma once
// The phone on the player's screen. This first slice has no screens yet: it keeps which screen the
// phone is on and, when the phone is taken out, hides the notification badge and logs the screen it
// would show. The screens, apps and notifications come with the phone issue.
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shared/PhoneEnums.h"

namespace nw::game {

class HandphoneHandleController : public nw::Component {
public:
    // The badge shown while a notification waits.
    Ref<GameObject> phoneNotificationObject;

    // Shows the screen of `intent`; without allowSameIntent nothing happens when it is already shown.
    // Minimal so far (it records and logs the screen), for the chat bubble; the screens replace it.
    void ChangeScreen(Intent intent, bool allowSameIntent);
    // Refreshes the current screen.
    void RefreshIntent();
    // Hides the badge; with refreshOnAwake, shows the screen of `intent`.
    void RefreshIntent(Intent intent, bool refreshOnAwake);

    // Shows the badge and raises the app's flag; flags clear when a screen of the app is shown.
    void SetActiveNotification(PackageName packageName);
    void SetActivesNotification(const std::vector<PackageName>& packageNames);
    bool IsNotificationActive(PackageName packageName) const;

    Intent currentIntent() const { return currentIntent_; }

private:
    Intent currentIntent_ = Intent::Home_Main;
    bool currentRefreshOnAwake_ = true;
    std::set<PackageName> notifications_;
};

}  // namespace nw::game
