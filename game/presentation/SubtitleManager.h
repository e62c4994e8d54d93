#pragma once
// The spoken lines of cutscenes and whispers. Each line is a copy of a text template under the
// subtitle panel (a layout stacks several), coloured by its speaker, in the language stored in the
// save store, and gone `duration` seconds of game time later. The intro and the two endings set a run
// of numbered lines and then step through it once per spoken line from their timelines:
//
//   "signals": [{"time": 0, "call": "SubtitleManager.SetSubtitleIntroScene"},
//               {"time": 0.5, "call": "SubtitleManager.NextSubtitle"}, ...]
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/shared/TextEnums.h"

namespace nw {
class AudioSource;
class GameObject;
}  // namespace nw

namespace nw::game {

struct SubtitleColorData {
    Color color = Color::White();
    SubtitleColorType subtitleColorType = SubtitleColorType::Main_Character;
};

class SubtitleManager : public Singleton<SubtitleManager> {
public:
    // The numbered runs, first and last line (both inclusive).
    static constexpr int kConsidiusEndingFirst = 0, kConsidiusEndingLast = 4;
    static constexpr int kCrazyEndingFirst = 5, kCrazyEndingLast = 21;
    static constexpr int kIntroFirst = 32, kIntroLast = 37;

    Ref<GameObject> subtitlePanel;
    TemplateRef subtitleTextTemplate;
    std::vector<SubtitleColorData> subtitleColorDatas;
    // Made on the first frame: the 2D source a whisper's clip plays on.
    Ref<AudioSource> audioSource;
    // Per speaker, the first configured record; a speaker without one gets transparent black.
    std::map<SubtitleColorType, SubtitleColorData> subtitleColorDictionary;
    int startIndex = 0;
    int endIndex = 0;

    void Start() override;

    void AddSubtitle(SubtitleStringId subtitleStringId);
    // The line, and its clip played once (a whisper).
    void AddSubtitle(SubtitleStringId subtitleStringId, AudioClipRef audioClip);

    void SetSubtitleIndex(int start, int end);
    void SetSubtitleConsidiusEnding() { SetSubtitleIndex(kConsidiusEndingFirst, kConsidiusEndingLast); }
    void SetSubtitleCrazyEnding() { SetSubtitleIndex(kCrazyEndingFirst, kCrazyEndingLast); }
    void SetSubtitleIntroScene() { SetSubtitleIndex(kIntroFirst, kIntroLast); }
    // The line at startIndex, then on to the next; past endIndex a warning and nothing shown.
    void NextSubtitle();

private:
    void BuildColorDictionary();
    bool colorsBuilt_ = false;
};

}  // namespace nw::game
