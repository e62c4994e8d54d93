/*
 * Keeps the phone's current screen, its badge and the set of apps with news. RefreshIntent and
 * ChangeScreen both write the current screen, while the notification calls only add to the set and
 * show the badge.
 */
#include "game/phone/HandphoneHandleController.h"

#include <string>

#include "engine/core/Log.h"

namespace nw::game {

void HandphoneHandleController::RefreshIntent() { RefreshIntent(currentIntent_, currentRefreshOnAwake_); }

void HandphoneHandleController::RefreshIntent(Intent intent, bool refreshOnAwake) {
    if (GameObject* badge = phoneNotificationObject.Get()) badge->SetActive(false);
    // Leaves before the fields are written, so the remembered screen stays and the remembered flag
    // can only be true; the overload without arguments therefore always gets past this line.
    if (!refreshOnAwake) return;
    currentIntent_ = intent;
    currentRefreshOnAwake_ = refreshOnAwake;
    Log::Info("Phone: screen " + std::string(EnumName(intent)));
}

void HandphoneHandleController::ChangeScreen(Intent intent, bool allowSameIntent) {
    if (!allowSameIntent && intent == currentIntent_) return;
    currentIntent_ = intent;
    Log::Info("Phone: screen " + std::string(EnumName(intent)));
}

void HandphoneHandleController::SetActiveNotification(PackageName packageName) {
    if (GameObject* badge = phoneNotificationObject.Get()) badge->SetActive(true);
    // A set, so an app announced twice is held once.
    notifications_.insert(packageName);
}

void HandphoneHandleController::SetActivesNotification(const std::vector<PackageName>& packageNames) {
    for (PackageName packageName : packageNames) SetActiveNotification(packageName);
}

bool HandphoneHandleController::IsNotificationActive(PackageName packageName) const {
    return notifications_.count(packageName) > 0;
}

}  // namespace nw::game
