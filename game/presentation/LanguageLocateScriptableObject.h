#pragma once
// The language asset: every player-facing text of the game, one table per text enumeration for each
// language, and one subtitle list that holds both languages side by side.
//
//   auto asset = content::LoadAsset<LanguageLocateScriptableObject>(LanguageLocateScriptableObject::kAsset);
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/ItemEnums.h"
#include "game/shared/PhoneEnums.h"
#include "game/shared/StoryEnums.h"
#include "game/shared/TextEnums.h"

namespace nw::game {

struct LanguageItemData {
    ItemType itemType = ItemType::Battery;
    std::string text;
};

struct LanguageData {
    StringId stringId = StringId::FirstFloorScene;
    std::string text;
};

struct LanguageMessageData {
    MessageStringId messageStringId = MessageStringId::Message_Notice_UseBattery;
    std::string text;
};

struct LanguageObjectPickableData {
    ObjectPickable objectPickableStringId = ObjectPickable::SmallBodyBag;
    std::string text;
};

struct LanguageChatterData {
    ChatterStringId chatterStringId = ChatterStringId::Obtain_Body_Bag;
    std::string text;
};

// A story step as the phone's notebook shows it.
struct FlagStringData {
    std::string titleText;
    std::string descriptionText;
};

struct LanguageFlagData {
    MemoFlag flagStringId = MemoFlag::WakeUpAndOpenUGDDoor;
    FlagStringData flagStringData;
};

struct LanguageInspectItemData {
    InspectItemStringId inspectItemStringId = InspectItemStringId::AnnouncementOfEmergencyExitRoom;
    std::string text;
};

// The seven tables of one language. Where an identifier appears twice, the first element counts.
struct LanguageLocateData {
    std::vector<LanguageItemData> languageItemDatas;
    std::vector<LanguageData> languageDatas;
    std::vector<LanguageMessageData> languageMessageDatas;
    std::vector<LanguageObjectPickableData> languageObjectPickableDatas;
    std::vector<LanguageChatterData> languageChatterDatas;
    std::vector<LanguageFlagData> languageFlagDatas;
    std::vector<LanguageInspectItemData> languageInspectItemDatas;
};

struct SubtitleMessageData {
    SubtitleStringId subtitleStringId = SubtitleStringId::Subtitle_ConsidiusEnding_1_How;
    std::string indonesiaText;
    std::string englishText;
};

// One spoken line: both languages, how long it stays on screen (seconds) and who speaks it.
struct SubtitleLocateData {
    SubtitleMessageData subtitleMessageData;
    float duration = 0.f;
    SubtitleColorType subtitleColorType = SubtitleColorType::Main_Character;
};

struct LanguageLocateScriptableObject {
    // Where the shipped asset lies in the content folder.
    static constexpr std::string_view kAsset = "text/language-locate.json";

    LanguageLocateData indonesiaLanguageLocateData;
    LanguageLocateData englishLanguageLocateData;
    std::vector<SubtitleLocateData> subtitleLocateDatas;
};

}  // namespace nw::game
