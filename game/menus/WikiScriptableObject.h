#pragma once
// The character wiki: one page per character. The story unlocks pages; the phone's gallery shows them.
#include <map>
#include <string_view>
#include <vector>

#include "game/menus/CharacterWikiData.h"

namespace nw::game {

struct WikiScriptableObject {
    // Where the shipped asset lies in the content folder.
    static constexpr std::string_view kAsset = "wiki/character-wiki.json";

    std::vector<CharacterWikiData> characterWikiDatas;

    // The first page of that character; an empty page (no pictures, no texts) when there is none.
    CharacterWikiData GetCharacterWikiData(CharacterWikiEnum characterWikiEnum) const;
    // Every member of CharacterWikiEnum, in order, mapped to GetCharacterWikiData.
    std::map<CharacterWikiEnum, CharacterWikiData> GetDictionarys() const;
};

}  // namespace nw::game
