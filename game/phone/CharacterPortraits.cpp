/*
 * Looks up how a character is to be photographed, renders that figure and hands out the texture.
 * Get tries its cache first, then the table, which it loads at most once, and asks Find for the
 * camera settings. The outcome goes into the cache either way, so later calls for that character
 * end at the first line.
 */
#include "game/phone/CharacterPortraits.h"

#include <exception>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/TemplateSnapshot.h"

namespace nw::game {

const CharacterPortraitData* CharacterPortraitsScriptableObject::Find(CharacterWikiEnum character) const {
    for (const CharacterPortraitData& record : characterPortraitDatas)
        if (record.characterWikiEnum == character) return &record;
    return nullptr;
}

std::shared_ptr<const Texture> CharacterPortraits::Get(CharacterWikiEnum character) {
    if (auto it = pictures_.find(character); it != pictures_.end()) return it->second;
    if (!loaded_) {
        // Set before the load is tried, so a table that throws is reported once and not loaded
        // again at each new character.
        loaded_ = true;
        try {
            table_ = content::LoadAsset<CharacterPortraitsScriptableObject>(asset);
        } catch (const std::exception& e) {
            Log::Error(std::string("Phone: character portraits not loaded: ") + e.what());
        }
    }
    const CharacterPortraitData* record = table_ ? table_->Find(character) : nullptr;
    Engine* engine = Engine::Current();
    std::shared_ptr<const Texture> picture;
    if (record && record->figure && engine) {
        TemplateShot shot;
        shot.width = kWidth;
        shot.height = kHeight;
        shot.eye = record->eye;
        shot.target = record->target;
        shot.fieldOfView = record->fieldOfView;
        shot.background = record->background;
        auto texture = std::make_shared<Texture>(RenderTemplateToImage(*engine, *record->figure, shot));
        texture->SetName("portrait " + std::string(EnumName(character)));
        texture->wrapMode = TextureWrap::Clamp;
        texture->filterMode = TextureFilter::Bilinear;
        picture = texture;
    } else {
        Log::Warning("Phone: no portrait figure for " + std::string(EnumName(character)));
    }
    // A null is stored too: the lookup above tests for the entry, not the pointer, so a character
    // without a picture is neither rendered nor warned about again.
    pictures_[character] = picture;
    return picture;
}

}  // namespace nw::game
