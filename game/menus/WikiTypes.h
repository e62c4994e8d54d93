#pragma once
// Content registration of the wiki and name-generator records.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// Records CharacterInformationWikiData (fileName, date, stringId), CharacterWikiData (characterWikiEnum,
// image, thumbnailImage, informationWikiData), WikiScriptableObject (characterWikiDatas) and
// NameGeneratorScriptableObject (firstName, secondName).
void RegisterWikiTypes(content::TypeRegistry& types);
}  // namespace nw::game
