#pragma once
// Turns the chosen language's tables into lookup maps keyed by the game's text identifiers, and builds
// the sentence that names the items a story step still needs. Other components read the maps directly;
// text fetched earlier keeps its language until its component fetches again.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SingletonWithDontDestroyOnLoad.h"
#include "game/presentation/LanguageLocateScriptableObject.h"
#include "game/shared/PrefsEnums.h"

namespace nw::game {

class LanguageManager : public SingletonWithDontDestroyOnLoad<LanguageManager> {
public:
    // After the save store's manager, whose defaults include the stored language read here.
    static constexpr int kExecutionOrder = -900;
    // The data asset, read at creation from `languageLocateAsset` when a content library is attached,
    // unless code has set it first. Without either, every identifier maps to no text.
    std::shared_ptr<const LanguageLocateScriptableObject> languageLocate;
    std::string languageLocateAsset = std::string(LanguageLocateScriptableObject::kAsset);

    std::map<LanguageType, LanguageLocateData> languageLocateDictionarys;

    // The current language's tables and the current subtitle list.
    std::vector<LanguageItemData> languageItemDatas;
    std::vector<LanguageData> languageDatas;
    std::vector<LanguageMessageData> languageMessageDatas;
    std::vector<LanguageObjectPickableData> languageObjectPickableDatas;
    std::vector<LanguageChatterData> languageChatterDatas;
    std::vector<LanguageFlagData> languageFlagDatas;
    std::vector<LanguageInspectItemData> languageInspectItemDatas;
    std::vector<SubtitleLocateData> subtitleLocateDatas;

    // One key per member of each enumeration; an identifier without text maps to an empty text.
    std::map<StringId, std::string> languageDictionary;
    std::map<ItemType, std::string> languageItemDictionary;
    std::map<MessageStringId, std::string> languageMessageDictionary;
    std::map<ObjectPickable, std::string> languageObjectPickableDictionary;
    std::map<MemoFlag, FlagStringData> languageFlagDictionary;
    std::map<ChatterStringId, std::string> languageChatterDictionary;
    std::map<InspectItemStringId, std::string> languageInspectItemDictionary;
    // Shared by both languages; none for a line without a record.
    std::map<SubtitleStringId, std::optional<SubtitleLocateData>> languageSubtitleDictionary;

    LanguageType currentLanguage() const { return currentLanguage_; }
    // Counts the languages applied so far: a text on screen that remembers the count it was fetched at
    // fetches again when it changes (LanguageBoundText), so a notice already up follows a switch.
    int languageVersion() const { return languageVersion_; }

    void Awake() override;

    // Applies the language stored in the save store: index 0 is Indonesian, anything else English.
    void SetLanguages();
    // Stores the language's index and rebuilds the seven text maps from its tables.
    void SetLanguages(LanguageType type);
    void SetSubtitleDictionary();

    // YouNeed, a blank, then the item names: "a", "a And b", "a, b, c And d" (no comma before And).
    std::string GetRemainingRequireItemsInMemoFlag(const std::vector<ItemType>& items) const;
    std::string GetTextNeedItemInMemoFlag(ItemType itemType) const;

    // `text` with every "{0}" replaced by `value`; for the texts whose callers fill in a number.
    static std::string FormatText(std::string_view text, std::string_view value);

private:
    LanguageType currentLanguage_ = LanguageType::English;
    int languageVersion_ = 0;
};

}  // namespace nw::game
