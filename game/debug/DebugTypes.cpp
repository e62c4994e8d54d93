#include "game/debug/DebugTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/debug/ConsoleGUI.h"

namespace nw::game {

void RegisterDebugTypes(content::TypeRegistry& types) {
    types.Component<ConsoleGUI>("ConsoleGUI")
        .Field("enableConsoleLog", &ConsoleGUI::enableConsoleLog)
        .Field("doShow", &ConsoleGUI::doShow)
        .Field("kChars", &ConsoleGUI::kChars)
        .Operation("SwitchShow", &ConsoleGUI::SwitchShow);
}

}  // namespace nw::game
