#pragma once
// Content registration of the trigger volumes, jumpscares, room events and TranslateController, and of
// the GameObjectsModifier record they carry.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
void RegisterTriggersTypes(content::TypeRegistry& types);
}  // namespace nw::game
