/*
 * Compares a remembered language count with the manager's on each frame and fetches the text again
 * only when the two differ.
 */
#include "game/presentation/LanguageTextController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/presentation/LanguageManager.h"

namespace nw::game {

void LanguageTextController::Update() {
    const LanguageManager* language = LanguageManager::Instance();
    if (language && language->languageVersion() != languageVersion_) Refresh();
}

void LanguageTextController::Refresh() {
    ui::Text* text = gameObject().GetComponent<ui::Text>();
    const LanguageManager* language = LanguageManager::Instance();
    if (!text || !language) return;
    // Recorded before the lookup, so an identifier without text warns once per applied language
    // instead of on every frame; the element keeps the text it had.
    languageVersion_ = language->languageVersion();
    auto it = language->languageDictionary.find(stringId);
    if (it == language->languageDictionary.end() || it->second.empty()) {
        Log::Warning(DebugName() + ": no text for " + std::string(EnumName(stringId)));
        return;
    }
    text->text = it->second;
}

}  // namespace nw::game
