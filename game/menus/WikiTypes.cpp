/*
 * Ties the names used in content files to the wiki and name-generator records. The records nest:
 * the wiki holds character pages, and a page holds its information entries, so each level is
 * registered with its own field names.
 */
#include "game/menus/WikiTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/RegisterRenderTypes.h"
#include "game/menus/NameGeneratorScriptableObject.h"
#include "game/menus/WikiScriptableObject.h"

namespace nw::game {

void RegisterWikiTypes(content::TypeRegistry& types) {
    types.Record<CharacterInformationWikiData>("CharacterInformationWikiData")
        .Field("fileName", &CharacterInformationWikiData::fileName)
        .Field("date", &CharacterInformationWikiData::date)
        .Field("stringId", &CharacterInformationWikiData::stringId);
    // The two pictures are registered as image assets, not plain fields, which tells the content
    // library that their values refer to images.
    types.Record<CharacterWikiData>("CharacterWikiData")
        .Field("characterWikiEnum", &CharacterWikiData::characterWikiEnum)
        .AssetField("image", &CharacterWikiData::image, ImageAssetKind())
        .AssetField("thumbnailImage", &CharacterWikiData::thumbnailImage, ImageAssetKind())
        .Field("informationWikiData", &CharacterWikiData::informationWikiData);
    types.Record<WikiScriptableObject>("WikiScriptableObject")
        .Field("characterWikiDatas", &WikiScriptableObject::characterWikiDatas);
    types.Record<NameGeneratorScriptableObject>("NameGeneratorScriptableObject")
        .Field("firstName", &NameGeneratorScriptableObject::firstName)
        .Field("secondName", &NameGeneratorScriptableObject::secondName);
}

}  // namespace nw::game
