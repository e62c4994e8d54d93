/*
 * Looks a message's text up on each call, so a language change also alters old messages; an id
 * without an entry gives empty text.
 */
#include "game/story/ChatterData.h"

#include "game/presentation/LanguageManager.h"

namespace nw::game {

std::string ChatterData::GetChatterText() const {
    const LanguageManager* language = LanguageManager::Instance();
    if (!language) return {};
    auto it = language->languageChatterDictionary.find(chatterStringId);
    return it == language->languageChatterDictionary.end() ? std::string() : it->second;
}

}  // namespace nw::game
