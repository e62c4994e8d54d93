/*
 * Pauses the game and frees the pointer when the guide starts, then redraws the whole page from
 * currentIndex whenever the page or the language version changes. Paging only moves the index and
 * leaves ShowPage to clamp it. Time is set running again on destruction and not in CloseGuide,
 * which also covers a guide that is removed in some other way.
 */
#include "game/presentation/TutorialController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/ApplicationServices.h"
#include "game/player/PlayerController.h"
#include "game/presentation/LanguageManager.h"
#include "game/story/DataManager.h"

namespace nw::game {
namespace {

void SetTimeScale(float scale) {
    if (ApplicationServices* app = ApplicationServices::Current()) {
        app->SetTimeScale(scale);
    } else {
        Time::SetTimeScale(scale);
    }
}

}  // namespace

void TutorialController::Start() {
    SetTimeScale(0);
    if (ApplicationServices* app = ApplicationServices::Current()) {
        app->SetPointerLocked(false);
        app->SetPointerVisible(true);
    }
    ShowPage();
}

void TutorialController::Update() {
    // The caption follows a change of language while the guide is up.
    const LanguageManager* language = LanguageManager::Instance();
    if (language && language->languageVersion() != languageVersion_) ShowPage();
}

void TutorialController::ShowPage() {
    // With no pictures this is 0 and not -1, which keeps the clamp's range valid. With three
    // pictures it is 2, so NextGuide on the last page makes 3 and the clamp brings it back to 2.
    const int last = std::max(static_cast<int>(tutorialImages.size()) - 1, 0);
    currentIndex = std::clamp(currentIndex, 0, last);
    if (GameObject* prev = prevObject.Get()) prev->SetActive(currentIndex != 0);
    if (GameObject* next = nextObject.Get()) next->SetActive(currentIndex != last);
    if (ui::Image* image = indexImage.Get(); image && !tutorialImages.empty()) {
        image->sprite = {};
        image->generatedTexture = tutorialImages[static_cast<std::size_t>(currentIndex)];
    }
    const LanguageManager* language = LanguageManager::Instance();
    // Recording the version drawn is what stops Update from redrawing the page on each frame.
    languageVersion_ = language ? language->languageVersion() : 0;
    if (ui::Text* caption = captionText.Get()) {
        // Cleared first, so a page without a caption does not keep the text of the page before it.
        caption->text.clear();
        if (language && currentIndex < static_cast<int>(tutorialTexts.size())) {
            const auto it =
                language->languageDictionary.find(tutorialTexts[static_cast<std::size_t>(currentIndex)]);
            if (it != language->languageDictionary.end()) caption->text = it->second;
        }
    }
}

void TutorialController::NextGuide() {
    ++currentIndex;
    ShowPage();
}

void TutorialController::PrevGuide() {
    --currentIndex;
    ShowPage();
}

void TutorialController::CloseGuide() { Destroy(&gameObject()); }

void TutorialController::OnDestroy() {
    // The phone pauses the game on its own: a guide closed over the open phone leaves that pause to it.
    const DataManager* data = DataManager::Instance();
    const PlayerController* player = data ? data->playerController.Get() : nullptr;
    if (!player || !player->isOpenHandphone) SetTimeScale(1);
}

}  // namespace nw::game
