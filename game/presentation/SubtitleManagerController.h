#pragma once
// Cutscene events' entry to the scene's subtitles: a timeline signal or an animation event calls one
// of these by name ("SubtitleManagerController.AddSubtitleThanksForHelp").
#include "engine/core/Component.h"
#include "game/shared/TextEnums.h"

namespace nw::game {

class SubtitleManagerController : public nw::Component {
public:
    void AddSubtitle(SubtitleStringId subtitleStringId);
    void AddSubtitleSeekHelpFromThePlayer() {
        AddSubtitle(SubtitleStringId::Subtitle_Whisper_Seekhelpfromtheplayer);
    }
    void AddSubtitleThanksForHelp() { AddSubtitle(SubtitleStringId::Subtitle_Whisper_ThanksForHelp); }
    void AddSubtitleGoToReceptionist() { AddSubtitle(SubtitleStringId::Subtitle_Whisper_GoToReceptionist); }
};

}  // namespace nw::game
