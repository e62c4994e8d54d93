#pragma once
// The localized label of a StringId, its identifier's name without a language manager or text.
#include <string>

#include "game/shared/TextEnums.h"

namespace nw::game::detail {

std::string LocalizedText(StringId stringId);

}  // namespace nw::game::detail
