#include "game/presentation/MessageManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/presentation/LanguageManager.h"

namespace nw::game {

void MessageManager::PopMessage(MessageStringId messageStringId) {
    std::string line = "MessageManager: notice " + std::string(EnumName(messageStringId));
    if (const LanguageManager* language = LanguageManager::Instance()) {
        const auto it = language->languageMessageDictionary.find(messageStringId);
        if (it != language->languageMessageDictionary.end() && !it->second.empty()) line += ": " + it->second;
    }
    Log::Info(line);
}

}  // namespace nw::game
