#pragma once
// The written part of a character's wiki page.
#include <optional>
#include <string>

#include "game/shared/TextEnums.h"

namespace nw::game {

struct CharacterInformationWikiData {
    std::string fileName;
    std::string date;
    // The page's localized information text (a Wiki_Information_* member); none on an empty page, so
    // that an empty page shows no text rather than the text of the first StringId.
    std::optional<StringId> stringId;
};

}  // namespace nw::game
