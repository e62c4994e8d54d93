/*
 * Loads the language asset and serves its texts from one map per text enumeration. Awake obtains
 * the asset, files its two languages by type, applies the stored language and then builds the
 * subtitle map. SetLanguages refills the text maps on each switch and raises the version that
 * LanguageBoundText polls; subtitles hold both languages and need no refill.
 */
#include "game/presentation/LanguageManager.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "game/persistence/PlayerPrefsManager.h"

namespace nw::game {

namespace {

// For every member of E in declaration order, the value of the first row keyed by it, else V{}.
template <class E, class Row, class V>
void Fill(std::map<E, V>& map, const std::vector<Row>& rows, E Row::*key, V Row::*value) {
    // Entries are made for the whole enumeration first, so a member without a row maps to an empty
    // value. `taken` marks members by row, not by content: a first row with an empty text still
    // wins over a later one.
    map.clear();
    for (E member : EnumValues<E>()) map.emplace(member, V{});
    std::vector<bool> taken(EnumCount<E>(), false);
    for (const Row& row : rows) {
        const auto index = static_cast<std::size_t>(row.*key);
        if (index >= taken.size() || taken[index]) continue;
        taken[index] = true;
        map[row.*key] = row.*value;
    }
}

// Returns a reference, so a miss hands out a static empty value that outlives the call. The map is
// const and could not use operator[] anyway.
template <class E, class V>
const V& Lookup(const std::map<E, V>& map, E key) {
    static const V none{};
    const auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

}  // namespace

// The order matters: the tables must be filed by language before SetLanguages, which copies from
// them. A duplicate leaves before loading anything or writing to the save store.
void LanguageManager::Awake() {
    SingletonWithDontDestroyOnLoad::Awake();
    if (IsDuplicate()) return;
    // An asset already set is kept, and without a content library no load is tried.
    if (!languageLocate && !languageLocateAsset.empty() && content::HasLibrary()) {
        try {
            languageLocate = content::LoadAsset<LanguageLocateScriptableObject>(languageLocateAsset);
        } catch (const content::ContentError& e) {
            // The game still runs; its texts are empty until the asset is mended.
            Log::Error(std::string("Language asset not loaded: ") + e.what());
        }
    }
    // From here on the pointer is not null, which the lines below rely on; after a failed load the
    // tables are merely empty.
    if (!languageLocate) languageLocate = std::make_shared<const LanguageLocateScriptableObject>();
    languageLocateDictionarys.clear();
    languageLocateDictionarys[LanguageType::Indonesia] = languageLocate->indonesiaLanguageLocateData;
    languageLocateDictionarys[LanguageType::English] = languageLocate->englishLanguageLocateData;
    SetLanguages();
    SetSubtitleDictionary();
}

void LanguageManager::SetLanguages() {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    if (!prefs) Log::Warning("LanguageManager: no save store yet; using English");
    SetLanguages(prefs ? prefs->GetLanguageOnPrefs() : LanguageType::English);
}

// A value other than Indonesia becomes English, and the corrected value is what gets stored. The
// overload without arguments ends here too, so applying the stored language also writes it back.
void LanguageManager::SetLanguages(LanguageType type) {
    if (type != LanguageType::Indonesia) type = LanguageType::English;
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance())
        prefs->SetInt(IntPrefsEnum::Settings_Language_Locate_Index, static_cast<int>(type));
    currentLanguage_ = type;

    const auto it = languageLocateDictionarys.find(type);
    const LanguageLocateData tables =
        it == languageLocateDictionarys.end() ? LanguageLocateData{} : it->second;
    languageItemDatas = tables.languageItemDatas;
    languageDatas = tables.languageDatas;
    languageMessageDatas = tables.languageMessageDatas;
    languageObjectPickableDatas = tables.languageObjectPickableDatas;
    languageChatterDatas = tables.languageChatterDatas;
    languageFlagDatas = tables.languageFlagDatas;
    languageInspectItemDatas = tables.languageInspectItemDatas;

    Fill(languageDictionary, languageDatas, &LanguageData::stringId, &LanguageData::text);
    Fill(languageItemDictionary, languageItemDatas, &LanguageItemData::itemType, &LanguageItemData::text);
    Fill(languageMessageDictionary, languageMessageDatas, &LanguageMessageData::messageStringId,
         &LanguageMessageData::text);
    Fill(languageObjectPickableDictionary, languageObjectPickableDatas,
         &LanguageObjectPickableData::objectPickableStringId, &LanguageObjectPickableData::text);
    Fill(languageFlagDictionary, languageFlagDatas, &LanguageFlagData::flagStringId,
         &LanguageFlagData::flagStringData);
    Fill(languageChatterDictionary, languageChatterDatas, &LanguageChatterData::chatterStringId,
         &LanguageChatterData::text);
    Fill(languageInspectItemDictionary, languageInspectItemDatas,
         &LanguageInspectItemData::inspectItemStringId, &LanguageInspectItemData::text);
    // Raised after the maps are filled, so a text that refetches on seeing the new number reads
    // the new language.
    ++languageVersion_;
}

// Independent of the current language, so Awake calls it once. Each subtitle gets an empty entry
// first; the first record fills it, later ones for the same line are passed over, and an
// identifier outside the enumeration finds no entry.
void LanguageManager::SetSubtitleDictionary() {
    subtitleLocateDatas =
        languageLocate ? languageLocate->subtitleLocateDatas : std::vector<SubtitleLocateData>{};
    languageSubtitleDictionary.clear();
    for (SubtitleStringId member : EnumValues<SubtitleStringId>()) languageSubtitleDictionary[member];
    for (const SubtitleLocateData& line : subtitleLocateDatas) {
        const auto entry = languageSubtitleDictionary.find(line.subtitleMessageData.subtitleStringId);
        if (entry != languageSubtitleDictionary.end() && !entry->second) entry->second = line;
    }
}

// Joins the item names in the current language. Three items A, B and C give "A", then ", B", then
// the word for "and" between spaces and "C"; two items have no comma and one has no joining word.
// An empty list leaves the "you need" text with a trailing space.
std::string LanguageManager::GetRemainingRequireItemsInMemoFlag(const std::vector<ItemType>& items) const {
    const std::size_t n = items.size();
    std::string list;
    for (std::size_t i = 0; i < n; ++i) {
        if (n > 1 && i == n - 1) {
            list += " " + Lookup(languageDictionary, StringId::And) + " ";
        } else if (n > 1 && i != 0) {
            list += ", ";
        }
        list += Lookup(languageItemDictionary, items[i]);
    }
    return Lookup(languageDictionary, StringId::YouNeed) + " " + list;
}

std::string LanguageManager::GetTextNeedItemInMemoFlag(ItemType itemType) const {
    return GetRemainingRequireItemsInMemoFlag({itemType});
}

// Replaces each "{0}": "{0} kg" with "12" gives "12 kg". The search runs over the source text and
// resumes behind the place just filled, so a "{0}" inside the value is not expanded again.
std::string LanguageManager::FormatText(std::string_view text, std::string_view value) {
    constexpr std::string_view kPlace = "{0}";
    std::string out;
    out.reserve(text.size() + value.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(kPlace); at != std::string_view::npos; at = text.find(kPlace, from)) {
        out.append(text.substr(from, at - from)).append(value);
        from = at + kPlace.size();
    }
    // Adds what follows the last place, or the whole text when there was none.
    out.append(text.substr(from));
    return out;
}

}  // namespace nw::game
