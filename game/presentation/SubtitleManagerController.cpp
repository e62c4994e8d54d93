/*
 * Passes a cutscene's request for a line on to the scene's subtitle manager; when there is none it
 * only logs a warning, so the cutscene carries on.
 */
#include "game/presentation/SubtitleManagerController.h"

#include <string>

#include "engine/core/Log.h"
#include "game/presentation/SubtitleManager.h"

namespace nw::game {

void SubtitleManagerController::AddSubtitle(SubtitleStringId subtitleStringId) {
    if (SubtitleManager* subtitles = SubtitleManager::Instance()) {
        subtitles->AddSubtitle(subtitleStringId);
    } else {
        Log::Warning(DebugName() + ": no SubtitleManager in the scene for " +
                     std::string(EnumName(subtitleStringId)));
    }
}

}  // namespace nw::game
