/*
 * Shows the unlocked characters as thumbnails and opens the tapped one at full size. Awake takes
 * the list of characters, Start makes a button for each, and a tap has the phone switch screens
 * and calls StartOpenImage with the character. Both screens get their picture through
 * ShowPortrait, which uses the phone's portrait cache, so a picture made for a thumbnail is not
 * rendered again for the large view.
 */
#include "game/phone/IntentGalleryController.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/phone/HandphoneHandleController.h"
#include "game/presentation/LanguageManager.h"
#include "game/story/DataManager.h"

namespace nw::game {
namespace {

// Without a phone or a portrait the image gets an empty sprite, so it doesn't go on showing an
// earlier one.
void ShowPortrait(ui::Image& image, HandphoneHandleController* phone, CharacterWikiEnum character) {
    std::shared_ptr<const Texture> picture = phone ? phone->portraits.Get(character) : nullptr;
    image.sprite = picture ? ui::Sprite(picture) : ui::Sprite();
    image.preserveAspect = true;
}

}  // namespace

// The base runs first to find the phone that Start needs for the pictures. The list is taken once,
// so a character unlocked later is not added to this screen.
void IntentGalleryController::Awake() {
    IntentWithHandphoneControllerBase::Awake();
    if (const DataManager* data = DataManager::Instance())
        characterWikiDatas = data->GetCharacterWikiActives();
}

void IntentGalleryController::Start() {
    if (!thumbnailTemplate) return;
    for (const CharacterWikiData& page : characterWikiDatas) {
        GameObject& copy = Instantiate(*thumbnailTemplate, thumbnailParent.Get());
        copy.SetActive(true);
        // A thumbnail without this child, or without an image on it, still gets its listener
        // below.
        if (Transform* picture = copy.transform().Find("Image"))
            if (ui::Image* image = picture->gameObject().GetComponent<ui::Image>())
                ShowPortrait(*image, handphoneHandleController.Get(), page.characterWikiEnum);
        if (ui::Button* button = copy.GetComponent<ui::Button>())
            button->AddListener([phone = handphoneHandleController, character = page.characterWikiEnum] {
                if (HandphoneHandleController* shell = phone.Get())
                    if (auto* open =
                            shell->ChangeScreen<IntentGalleryOpenImageController>(Intent::Gallery_OpenImage))
                        open->StartOpenImage(character);
            });
    }
}

void IntentGalleryOpenImageController::StartOpenImage(CharacterWikiEnum characterWikiEnum) {
    const DataManager* data = DataManager::Instance();
    if (!data) return;
    auto it = data->characterWikiDictionary.find(characterWikiEnum);
    // An unknown character leaves the screen's texts and picture as they were.
    if (it == data->characterWikiDictionary.end()) return;
    const CharacterWikiData& page = it->second;
    if (ui::Image* picture = image.Get())
        ShowPortrait(*picture, gameObject().GetComponentInParent<HandphoneHandleController>(),
                     characterWikiEnum);
    if (ui::Text* text = fileNameText.Get()) text->SetText(page.informationWikiData.fileName);
    if (ui::Text* text = fileNameInfoText.Get()) text->SetText(page.informationWikiData.fileName);
    if (ui::Text* text = dateInfoText.Get()) text->SetText(page.informationWikiData.date);
    const LanguageManager* language = LanguageManager::Instance();
    // With no string id or no language manager the text stays as it is; an id missing from the
    // dictionary empties it.
    if (ui::Text* text = informationText.Get(); text && language && page.informationWikiData.stringId) {
        auto found = language->languageDictionary.find(*page.informationWikiData.stringId);
        text->SetText(found == language->languageDictionary.end() ? std::string() : found->second);
    }
}

}  // namespace nw::game
