/*
 * Looks up the configured id's text and hands it to the shared toast; with no language manager, no
 * entry or an empty entry, the id's own name is shown.
 */
#include "game/presentation/ToastMessageController.h"

#include <string>

#include "game/presentation/LanguageManager.h"
#include "game/presentation/ToastMessage.h"

namespace nw::game {

void ToastMessageController::ShowToast() {
    const LanguageManager* language = LanguageManager::Instance();
    std::string text(EnumName(stringId));
    if (language)
        if (const auto it = language->languageDictionary.find(stringId);
            it != language->languageDictionary.end() && !it->second.empty())
            text = it->second;
    ToastMessage::Instance()->ShowToast(text, duration);
}

}  // namespace nw::game
