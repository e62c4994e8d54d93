#pragma once
// Content registration of the phone's four apps and the gallery's portrait table.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// The chat, gallery, map and notes screens, their list items, the map markers, CharacterPortraitData.
void RegisterPhoneAppTypes(content::TypeRegistry& types);
}  // namespace nw::game
