#include "game/presentation/LanguageLocateActiveObjectController.h"

#include "game/persistence/PlayerPrefsManager.h"

namespace nw::game {

void LanguageLocateActiveObjectController::Awake() {
    if (indonesiaObject) indonesiaObject->SetActive(false);
    if (englishObject) englishObject->SetActive(false);
}

void LanguageLocateActiveObjectController::Start() {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    // Without a save store the language is English, as for any index but 0.
    const bool indonesian = prefs && prefs->GetLanguageOnPrefs() == LanguageType::Indonesia;
    if (const Ref<GameObject>& shown = indonesian ? indonesiaObject : englishObject) shown->SetActive(true);
}

}  // namespace nw::game
