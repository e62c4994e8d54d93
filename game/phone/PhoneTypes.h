#pragma once
// Content registration of the phone's components.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// The shell (PhoneShellTypes) and the apps (PhoneAppTypes).
void RegisterPhoneTypes(content::TypeRegistry& types);
}  // namespace nw::game
