/*
 * Registers the phone's types by running the shell registration and then the app registration on
 * the same registry.
 */
#include "game/phone/PhoneTypes.h"

#include "game/phone/PhoneAppTypes.h"
#include "game/phone/PhoneShellTypes.h"

namespace nw::game {

void RegisterPhoneTypes(content::TypeRegistry& types) {
    RegisterPhoneShellTypes(types);
    RegisterPhoneAppTypes(types);
}

}  // namespace nw::game
