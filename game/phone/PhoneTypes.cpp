#include "game/phone/PhoneTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/phone/HandphoneHandleController.h"

namespace nw::game {

void RegisterPhoneTypes(content::TypeRegistry& types) {
    types.Component<HandphoneHandleController>("HandphoneHandleController")
        .Field("phoneNotificationObject", &HandphoneHandleController::phoneNotificationObject)
        .Operation("RefreshIntent", [](HandphoneHandleController& c) { c.RefreshIntent(); });
}

}  // namespace nw::game
