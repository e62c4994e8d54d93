#pragma once
// Content registration of the debug console.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// ConsoleGUI (enableConsoleLog, doShow, kChars; operation SwitchShow); DebugHurtKey (key, damage,
// target; operation Hurt).
void RegisterDebugTypes(content::TypeRegistry& types);
}  // namespace nw::game
