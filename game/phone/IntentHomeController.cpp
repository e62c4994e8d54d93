/*
 * Sets the badges of the home screen from the phone's notification flags. Awake pairs each app
 * with its badge, and Start reads the flags once, so a flag raised later doesn't change a badge by
 * itself.
 */
#include "game/phone/IntentHomeController.h"

#include "game/phone/HandphoneHandleController.h"

namespace nw::game {

void IntentHomeController::Awake() {
    IntentWithHandphoneControllerBase::Awake();
    notifications_ = {{PackageName::Maps, notificationMaps},
                      {PackageName::Note, notificationNote},
                      {PackageName::Gallery, notificationGallery},
                      {PackageName::Chatter, notificationChatter}};
}

void IntentHomeController::Start() {
    const HandphoneHandleController* phone = handphoneHandleController.Get();
    // With no phone found, the badges are all hidden.
    for (const auto& [app, badge] : notifications_)
        if (GameObject* shown = badge.Get()) shown->SetActive(phone && phone->IsNotificationActive(app));
}

}  // namespace nw::game
