/*
 * Binds the names used in content to C++ members: records describe plain data, components add
 * operations that content can call by name. Within the text tables, inner records come before
 * those that hold them: a single row, then one language's set of tables, then the asset with both
 * languages. The quoted strings are the contract with content; a member can be renamed together
 * with its pointer here, but a changed string no longer matches what content writes. Sounds, the
 * text check and the interface pieces are registered by three helper functions called from here.
 */
#include "game/presentation/PresentationTypes.h"

#include <string>

#include "engine/audio/AudioContentTypes.h"
#include "engine/audio/AudioService.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/presentation/AudioManagerTypes.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/presentation/IncludePlayerPlayableDirectorManager.h"
#include "game/presentation/LanguageContentCheck.h"
#include "game/presentation/LanguageLocateActiveObjectController.h"
#include "game/presentation/LanguageManager.h"
#include "game/presentation/LanguageTextController.h"
#include "game/presentation/PlayableHelperController.h"
#include "game/presentation/PresentationUiTypes.h"
#include "game/presentation/TimelineHelperController.h"

namespace nw::game {

void RegisterPresentationTypes(content::TypeRegistry& types) {
    // Row types differ in the name of their identifier field, itemType here and stringId in the
    // next, so rows written for one table do not fit another unchanged.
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
    // A story step has two texts, a title and a description, so they form a record of their own
    // that LanguageFlagData nests under flagStringData.
    types.Record<FlagStringData>("FlagStringData")
        .Field("titleText", &FlagStringData::titleText)
        .Field("descriptionText", &FlagStringData::descriptionText);
    types.Record<LanguageFlagData>("LanguageFlagData")
        .Field("flagStringId", &LanguageFlagData::flagStringId)
        .Field("flagStringData", &LanguageFlagData::flagStringData);
    types.Record<LanguageInspectItemData>("LanguageInspectItemData")
        .Field("inspectItemStringId", &LanguageInspectItemData::inspectItemStringId)
        .Field("text", &LanguageInspectItemData::text);
    // One language's complete set: seven lists, one for each text map that SetLanguages rebuilds.
    // A table added to the struct must be listed here too before content can fill it.
    types.Record<LanguageLocateData>("LanguageLocateData")
        .Field("languageItemDatas", &LanguageLocateData::languageItemDatas)
        .Field("languageDatas", &LanguageLocateData::languageDatas)
        .Field("languageMessageDatas", &LanguageLocateData::languageMessageDatas)
        .Field("languageObjectPickableDatas", &LanguageLocateData::languageObjectPickableDatas)
        .Field("languageChatterDatas", &LanguageLocateData::languageChatterDatas)
        .Field("languageFlagDatas", &LanguageLocateData::languageFlagDatas)
        .Field("languageInspectItemDatas", &LanguageLocateData::languageInspectItemDatas);
    // Both languages sit in one record, unlike in the rows above, which is why a single subtitle
    // list stands beside the two language sets in the asset.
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

    // Content sets only the asset's name; the loaded asset, the lists and the maps are run-time
    // state and stay unregistered. SetLanguages is overloaded, so a lambda picks the form without
    // arguments, the one that applies the stored language.
    types.Component<LanguageManager>("LanguageManager")
        .AssetField("languageLocateAsset", &LanguageManager::languageLocateAsset,
                    content::AssetKind::Data<LanguageLocateScriptableObject>("text table"))
        .Operation("SetLanguages", [](LanguageManager& m) { m.SetLanguages(); });
    types.Component<LanguageLocateActiveObjectController>("LanguageLocateActiveObjectController")
        .Field("indonesiaObject", &LanguageLocateActiveObjectController::indonesiaObject)
        .Field("englishObject", &LanguageLocateActiveObjectController::englishObject);
    // Refresh has a single form and can be passed as a member pointer. Called as an operation, it
    // fetches at once without waiting for the language count to change.
    types.Component<LanguageTextController>("LanguageTextController")
        .Field("stringId", &LanguageTextController::stringId)
        .Operation("Refresh", &LanguageTextController::Refresh);

    RegisterAudioManagerTypes(types);
    using Cutscene = IncludePlayerPlayableDirectorController;
    types.Component<Cutscene>("IncludePlayerPlayableDirectorController")
        .Field("playableDirector", &Cutscene::playableDirector)
        .Field("playerConditionEndOfDuration", &Cutscene::playerConditionEndOfDuration)
        .Field("bindingIndex", &Cutscene::bindingIndex)
        .Field("playableDirectorType", &Cutscene::playableDirectorType)
        .Operation("PlayDirector", [](Cutscene& c) { c.PlayDirector(); });
    // "type" names a JSON object's kind, so content writes the record's type as "directorType".
    types.Record<PlayableDirectorData>("PlayableDirectorData")
        .Field("directorType", &PlayableDirectorData::type)
        .Field("destroyOnComplete", &PlayableDirectorData::destroyOnComplete)
        .Field("playableDirector", &PlayableDirectorData::playableDirector);
    // Its list is made of the PlayableDirectorData records registered just above.
    types.Component<IncludePlayerPlayableDirectorManager>("IncludePlayerPlayableDirectorManager")
        .Field("playableDirectorDatas", &IncludePlayerPlayableDirectorManager::playableDirectorDatas);
    // The operations take no arguments; a signal has to spell their names exactly as quoted,
    // TranstionToFloor1Scene included.
    types.Component<TimelineHelperController>("TimelineHelperController")
        .Operation("TranstionToFloor1Scene", [](TimelineHelperController& c) { c.TranstionToFloor1Scene(); })
        .Operation("InteractTriggerLiftTransitionAction",
                   [](TimelineHelperController& c) { c.InteractTriggerLiftTransitionAction(); })
        .Operation("EndEnding", [](TimelineHelperController& c) { c.EndEnding(); });
    // The same cover that enabling the component brings, offered by name for use while the object
    // stays on.
    types.Component<PlayableHelperController>("PlayableHelperController")
        .Operation("SetNonFadedQuickly", [](PlayableHelperController& c) { c.SetNonFadedQuickly(); });

    RegisterLanguageValidator(types);
    RegisterPresentationUiTypes(types);
}

}  // namespace nw::game
