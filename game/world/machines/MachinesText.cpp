/*
 * Looks up a label by identifier in the language manager's dictionary, treating an empty entry as
 * missing and falling back to the identifier's name.
 */
#include "game/world/machines/MachinesText.h"

#include "game/presentation/LanguageManager.h"

namespace nw::game::detail {

std::string LocalizedText(StringId stringId) {
    if (const LanguageManager* language = LanguageManager::Instance()) {
        const auto it = language->languageDictionary.find(stringId);
        if (it != language->languageDictionary.end() && !it->second.empty()) return it->second;
    }
    return std::string(EnumName(stringId));
}

}  // namespace nw::game::detail
