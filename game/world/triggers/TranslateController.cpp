/*
 * Writes the translation of stringId into the text element once, at start, so a later change of
 * language does not reach it from here.
 */
#include "game/world/triggers/TranslateController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/presentation/LanguageManager.h"

namespace nw::game {

void TranslateController::Start() {
    ui::Text* text = gameObject().GetComponent<ui::Text>();
    const LanguageManager* language = LanguageManager::Instance();
    if (!text || !language) {
        Log::Warning(DebugName() + (text ? ": no language manager" : ": no text element"));
        return;
    }
    auto it = language->languageDictionary.find(stringId);
    // An empty translation counts as missing: the element keeps the text it already had, and the
    // log names the identifier.
    if (it == language->languageDictionary.end() || it->second.empty()) {
        Log::Warning(DebugName() + ": no text for " + std::string(EnumName(stringId)));
        return;
    }
    text->SetText(it->second);
}

}  // namespace nw::game
