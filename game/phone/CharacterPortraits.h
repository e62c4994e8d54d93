#pragma once
// The gallery's pictures of the characters, rendered from their figures on first use and kept.
#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "game/phone/CharacterPortraitsScriptableObject.h"

namespace nw::game {

class CharacterPortraits {
public:
    // Picture size in pixels.
    static constexpr int kWidth = 384;
    static constexpr int kHeight = 480;

    std::string asset = std::string(CharacterPortraitsScriptableObject::kAsset);

    // The character's picture; null when its table has no figure for it (logged once).
    std::shared_ptr<const Texture> Get(CharacterWikiEnum character);

private:
    std::shared_ptr<const CharacterPortraitsScriptableObject> table_;
    bool loaded_ = false;
    std::map<CharacterWikiEnum, std::shared_ptr<const Texture>> pictures_;
};

}  // namespace nw::game
