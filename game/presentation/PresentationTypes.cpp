#include "game/presentation/PresentationTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/presentation/LanguageContentCheck.h"
#include "game/presentation/LanguageLocateActiveObjectController.h"
#include "game/presentation/LanguageManager.h"
#include "game/presentation/MessageManager.h"

namespace nw::game {

void RegisterPresentationTypes(content::TypeRegistry& types) {
    types.Record<LanguageItemData>("LanguageItemData")
        .Field("itemType", &LanguageItemData::itemType)
        .Field("text", &LanguageItemData::text);
    types.Record<LanguageData>("LanguageData")
        .Field("stringId", &LanguageData::stringId)
        .Field("text", &LanguageData::text);
    types.Record<LanguageMessageData>("LanguageMessageData")
        .Field("messageStringId", &LanguageMessageData::messageStringId)
        .Field("text", &LanguageMessageData::text);
    types.Record<LanguageObjectPickableData>("LanguageObjectPickableData")
        .Field("objectPickableStringId", &LanguageObjectPickableData::objectPickableStringId)
        .Field("text", &LanguageObjectPickableData::text);
    types.Record<LanguageChatterData>("LanguageChatterData")
        .Field("chatterStringId", &LanguageChatterData::chatterStringId)
        .Field("text", &LanguageChatterData::text);
    types.Record<FlagStringData>("FlagStringData")
        .Field("titleText", &FlagStringData::titleText)
        .Field("descriptionText", &FlagStringData::descriptionText);
    types.Record<LanguageFlagData>("LanguageFlagData")
        .Field("flagStringId", &LanguageFlagData::flagStringId)
        .Field("flagStringData", &LanguageFlagData::flagStringData);
    types.Record<LanguageInspectItemData>("LanguageInspectItemData")
        .Field("inspectItemStringId", &LanguageInspectItemData::inspectItemStringId)
        .Field("text", &LanguageInspectItemData::text);
    types.Record<LanguageLocateData>("LanguageLocateData")
        .Field("languageItemDatas", &LanguageLocateData::languageItemDatas)
        .Field("languageDatas", &LanguageLocateData::languageDatas)
        .Field("languageMessageDatas", &LanguageLocateData::languageMessageDatas)
        .Field("languageObjectPickableDatas", &LanguageLocateData::languageObjectPickableDatas)
        .Field("languageChatterDatas", &LanguageLocateData::languageChatterDatas)
        .Field("languageFlagDatas", &LanguageLocateData::languageFlagDatas)
        .Field("languageInspectItemDatas", &LanguageLocateData::languageInspectItemDatas);
    types.Record<SubtitleMessageData>("SubtitleMessageData")
        .Field("subtitleStringId", &SubtitleMessageData::subtitleStringId)
        .Field("indonesiaText", &SubtitleMessageData::indonesiaText)
        .Field("englishText", &SubtitleMessageData::englishText);
    types.Record<SubtitleLocateData>("SubtitleLocateData")
        .Field("subtitleMessageData", &SubtitleLocateData::subtitleMessageData)
        .Field("duration", &SubtitleLocateData::duration)
        .Field("subtitleColorType", &SubtitleLocateData::subtitleColorType);
    types.Record<LanguageLocateScriptableObject>("LanguageLocateScriptableObject")
        .Field("indonesiaLanguageLocateData", &LanguageLocateScriptableObject::indonesiaLanguageLocateData)
        .Field("englishLanguageLocateData", &LanguageLocateScriptableObject::englishLanguageLocateData)
        .Field("subtitleLocateDatas", &LanguageLocateScriptableObject::subtitleLocateDatas);

    types.Component<LanguageManager>("LanguageManager")
        .AssetField("languageLocateAsset", &LanguageManager::languageLocateAsset,
                    content::AssetKind::Data<LanguageLocateScriptableObject>("text table"))
        .Operation("SetLanguages", [](LanguageManager& m) { m.SetLanguages(); });
    types.Component<LanguageLocateActiveObjectController>("LanguageLocateActiveObjectController")
        .Field("indonesiaObject", &LanguageLocateActiveObjectController::indonesiaObject)
        .Field("englishObject", &LanguageLocateActiveObjectController::englishObject);

    types.Component<AudioExtendedManager>("AudioExtendedManager");
    types.Component<MessageManager>("MessageManager");
    types.Component<IncludePlayerPlayableDirectorController>("IncludePlayerPlayableDirectorController")
        .Operation("PlayDirector", [](IncludePlayerPlayableDirectorController& c) { c.PlayDirector(); });

    RegisterLanguageValidator(types);
}

}  // namespace nw::game
