/*
 * Finds wiki pages by character with a search from the front of the list. Results are copies, so
 * changing one leaves characterWikiDatas as it was.
 */
#include "game/menus/WikiScriptableObject.h"

#include <algorithm>

namespace nw::game {

CharacterWikiData WikiScriptableObject::GetCharacterWikiData(CharacterWikiEnum characterWikiEnum) const {
    const auto it = std::find_if(
        characterWikiDatas.begin(), characterWikiDatas.end(),
        [&](const CharacterWikiData& page) { return page.characterWikiEnum == characterWikiEnum; });
    if (it != characterWikiDatas.end()) return *it;
    CharacterWikiData empty;
    empty.characterWikiEnum = characterWikiEnum;  // still says whose page is missing
    return empty;
}

std::map<CharacterWikiEnum, CharacterWikiData> WikiScriptableObject::GetDictionarys() const {
    std::map<CharacterWikiEnum, CharacterWikiData> pages;
    // Goes over the enum, not the list, so a character without a page still gets a key.
    for (CharacterWikiEnum character : EnumValues<CharacterWikiEnum>())
        pages.emplace(character, GetCharacterWikiData(character));
    return pages;
}

}  // namespace nw::game
