/*
 * Turns a line id into text on screen. The record found through the language manager gives the
 * words, the speaker and the lifetime, and a copy of the template shows them until it is
 * destroyed. Numbered runs take the same path, with startIndex as the cursor that moves on with
 * each call. The colour table is built at Start or at the first line asked for, whichever comes
 * first.
 */
#include "game/presentation/SubtitleManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/presentation/LanguageBoundText.h"
#include "game/presentation/LanguageManager.h"

namespace nw::game {
namespace {

// Points at data the language manager holds, so use the result at once and do not keep it. Null
// stands for three cases alike: no manager, no entry, and an entry without a record.
const SubtitleLocateData* RecordOf(SubtitleStringId id) {
    const LanguageManager* language = LanguageManager::Instance();
    if (!language) return nullptr;
    const auto it = language->languageSubtitleDictionary.find(id);
    return it != language->languageSubtitleDictionary.end() && it->second ? &*it->second : nullptr;
}

// The line in the stored language: index 0 is Indonesian, anything else English, whatever language
// the lookup maps were built for.
std::string LineText(SubtitleStringId id) {
    const SubtitleLocateData* record = RecordOf(id);
    if (!record) return std::string(EnumName(id));
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    const bool english = !prefs || prefs->GetInt(IntPrefsEnum::Settings_Language_Locate_Index) != 0;
    return english ? record->subtitleMessageData.englishText : record->subtitleMessageData.indonesiaText;
}

}  // namespace

void SubtitleManager::Start() {
    BuildColorDictionary();
    if (!audioSource) {
        AudioSource& source = gameObject().AddComponent<AudioSource>();
        source.spatialBlend = 0;
        audioSource = &source;
    }
}

void SubtitleManager::BuildColorDictionary() {
    subtitleColorDictionary.clear();
    for (SubtitleColorType type : EnumValues<SubtitleColorType>()) {
        // Writing an entry for each speaker matters because AddSubtitle reads the map with
        // operator[], which would otherwise insert a default record, and that one is white.
        SubtitleColorData found{Color::Clear(), type};
        for (const SubtitleColorData& data : subtitleColorDatas)
            if (data.subtitleColorType == type) {
                found = data;
                break;
            }
        subtitleColorDictionary[type] = found;
    }
    colorsBuilt_ = true;
}

void SubtitleManager::AddSubtitle(SubtitleStringId subtitleStringId) {
    // A line asked for before the first frame (a timeline's signal at 0) still gets its colour.
    if (!colorsBuilt_) BuildColorDictionary();
    const SubtitleLocateData* record = RecordOf(subtitleStringId);
    if (!record)
        Log::Warning(DebugName() + ": no subtitle record for " + std::string(EnumName(subtitleStringId)));
    Log::Info("Subtitle: " + LineText(subtitleStringId));
    if (!subtitleTextTemplate) return;

    GameObject* panel = subtitlePanel.Get();
    GameObject& line = Instantiate(*subtitleTextTemplate, panel ? &panel->transform() : nullptr);
    line.SetActive(true);
    if (ui::Text* text = line.GetComponentInChildren<ui::Text>()) {
        const SubtitleColorType speaker =
            record ? record->subtitleColorType : SubtitleColorType::Main_Character;
        text->color = subtitleColorDictionary[speaker].color;
        // The id is captured by value because the function can be called after this method has
        // returned.
        LanguageBoundText::Bind(*text, [subtitleStringId] { return LineText(subtitleStringId); });
    }
    Destroy(&line, record ? record->duration : 0.0);
}

void SubtitleManager::AddSubtitle(SubtitleStringId subtitleStringId, AudioClipRef audioClip) {
    AddSubtitle(subtitleStringId);
    if (AudioSource* source = audioSource.Get(); source && audioClip)
        source->PlayOneShot(std::move(audioClip));
}

void SubtitleManager::SetSubtitleIndex(int start, int end) {
    startIndex = start;
    endIndex = end;
}

void SubtitleManager::NextSubtitle() {
    if (startIndex > endIndex) {
        Log::Warning("start index terlampaui");
        return;
    }
    const int index = startIndex++;
    if (index < 0 || index >= static_cast<int>(EnumCount<SubtitleStringId>())) {
        Log::Warning(DebugName() + ": no subtitle line numbered " + std::to_string(index));
        return;
    }
    AddSubtitle(static_cast<SubtitleStringId>(index));
}

}  // namespace nw::game
