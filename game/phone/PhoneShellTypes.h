#pragma once
// Content registration of the phone's shell: the screens, the home screen and the screen bases.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// ScreenContent, HandphoneHandleController, IntentHomeController.
void RegisterPhoneShellTypes(content::TypeRegistry& types);
}  // namespace nw::game
