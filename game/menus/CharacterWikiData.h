#pragma once
// One character's wiki page. Pictures are image names the renderer resolves; an empty or unknown name
// shows nothing.
#include <string>

#include "game/menus/CharacterInformationWikiData.h"
#include "game/shared/TextEnums.h"

namespace nw::game {

struct CharacterWikiData {
    CharacterWikiEnum characterWikiEnum = CharacterWikiEnum::Anak_Kecil;
    std::string image;           // the full picture
    std::string thumbnailImage;  // the gallery's thumbnail
    CharacterInformationWikiData informationWikiData;
};

}  // namespace nw::game
