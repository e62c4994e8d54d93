/*
 * Ties content names to members of the two debug components, so data can set their fields and call
 * their operations by name.
 */
#include "game/debug/DebugTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/debug/ConsoleGUI.h"
#include "game/debug/DebugHurtKey.h"

namespace nw::game {

void RegisterDebugTypes(content::TypeRegistry& types) {
    // filename and myLog are not bound, since the running console fills them itself.
    types.Component<ConsoleGUI>("ConsoleGUI")
        .Field("enableConsoleLog", &ConsoleGUI::enableConsoleLog)
        .Field("doShow", &ConsoleGUI::doShow)
        .Field("kChars", &ConsoleGUI::kChars)
        .Operation("SwitchShow", &ConsoleGUI::SwitchShow);
    types.Component<DebugHurtKey>("DebugHurtKey")
        .Field("key", &DebugHurtKey::key)
        .Field("damage", &DebugHurtKey::damage)
        .Field("target", &DebugHurtKey::target)
        .Operation("Hurt", &DebugHurtKey::Hurt);
}

}  // namespace nw::game
