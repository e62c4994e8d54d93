/*
 * Describes three phone types to the content registry, pairing a text name with a member pointer
 * for each field and with a callable for each operation. The names are plain strings, independent
 * of the C++ identifiers: renaming a member leaves its registered name as it was, and changing a
 * string changes the name even though the code still compiles.
 */
#include "game/phone/PhoneShellTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/phone/HandphoneHandleController.h"
#include "game/phone/IntentHomeController.h"

namespace nw::game {

void RegisterPhoneShellTypes(content::TypeRegistry& types) {
    types.Record<ScreenContent>("ScreenContent")
        .Field("content", &ScreenContent::content)
        .Field("intent", &ScreenContent::intent)
        .Field("beforeIntent", &ScreenContent::beforeIntent)
        .Field("packageName", &ScreenContent::packageName)
        .Field("animate", &ScreenContent::animate)
        .Field("refreshOnAwake", &ScreenContent::refreshOnAwake);
    using H = HandphoneHandleController;
    // RefreshIntent goes through a lambda, which fixes the call to no arguments and drops any
    // result. The other operations hand over the member function itself, so a change of their
    // signatures reaches the registry.
    types.Component<H>("HandphoneHandleController")
        .Field("mainScreen", &H::mainScreen)
        .Field("screenContents", &H::screenContents)
        .Field("phoneNotificationObject", &H::phoneNotificationObject)
        .Operation("RefreshIntent", [](H& c) { c.RefreshIntent(); })
        .Operation("ChangeScreen_Home_Main", &H::ChangeScreen_Home_Main)
        .Operation("ChangeScreen_Note_Main", &H::ChangeScreen_Note_Main)
        .Operation("ChangeScreen_Maps_Main", &H::ChangeScreen_Maps_Main)
        .Operation("ChangeScreen_Gallery_Main", &H::ChangeScreen_Gallery_Main)
        .Operation("ChangeScreen_Chatter_Main", &H::ChangeScreen_Chatter_Main)
        .Operation("NavigationHomeCallback", &H::NavigationHomeCallback)
        .Operation("NavigationBackCallback", &H::NavigationBackCallback);
    types.Component<IntentHomeController>("IntentHomeController")
        .Field("interactTime", &IntentHomeController::interactTime)
        .Field("handphoneHandleController", &IntentHomeController::handphoneHandleController)
        .Field("notificationMaps", &IntentHomeController::notificationMaps)
        .Field("notificationNote", &IntentHomeController::notificationNote)
        .Field("notificationGallery", &IntentHomeController::notificationGallery)
        .Field("notificationChatter", &IntentHomeController::notificationChatter);
}

}  // namespace nw::game
