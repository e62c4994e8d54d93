/*
 * Draws the map by switching the map camera on for a moment and showing its target texture in the
 * interface. Start wakes the markers, sets the title, binds the texture and then starts
 * ShowCamera. Each marker turns itself to the camera in LateUpdate.
 */
#include "game/phone/IntentMapsController.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/core/GameplayManager.h"
#include "game/presentation/LanguageManager.h"

namespace nw::game {
namespace {

// Looked up at each use and null when there is no gameplay manager, so callers test it every time.
GameObject* MapCamera() {
    const GameplayManager* gameplay = GameplayManager::Instance();
    return gameplay ? gameplay->cameraMapsObject.Get() : nullptr;
}

}  // namespace

// Its own rotation, not its carrier's: a marker on a turned item still faces the camera.
void ItemPointMapsUI::Awake() { rotation_ = transform().localRotation(); }

void ItemPointMapsUI::Start() {
    if (isDisableOnAwake) gameObject().SetActive(false);
}

void ItemPointMapsUI::LateUpdate() {
    const Transform* cam = camTransform.Get();
    if (!cam)
        if (GameObject* camera = MapCamera()) cam = &camera->transform();
    // The camera's rotation comes first and the marker's own is applied within it. A marker with
    // no rotation of its own gets exactly the camera's; one rolled by 90 degrees stays rolled by
    // 90 degrees in the picture.
    if (cam) transform().SetRotation(cam->rotation() * rotation_);
}

void IntentMapsController::Start() {
    // Emptied first so that the list holds only the markers found now.
    itemPointMapsUIs.clear();
    for (ItemPointMapsUI* marker : FindObjectsOfType<ItemPointMapsUI>(true)) {
        marker->gameObject().SetActive(true);
        itemPointMapsUIs.emplace_back(marker);
    }
    const GameplayManager* gameplay = GameplayManager::Instance();
    const LanguageManager* language = LanguageManager::Instance();
    if (ui::Text* title = titleText.Get(); title && gameplay && language) {
        auto it = language->languageDictionary.find(gameplay->GetStringIdCurrentGameplay());
        title->SetText(it == language->languageDictionary.end() ? std::string() : it->second);
    }
    GameObject* camera = MapCamera();
    // The image takes the camera's texture itself, so what the camera draws afterwards appears
    // without setting the sprite again.
    if (ui::Image* image = mapImage.Get(); image && camera)
        if (const Camera* lens = camera->GetComponent<Camera>(); lens && lens->targetTexture())
            image->sprite = ui::Sprite(lens->targetTexture());
    StartSequence(ShowCamera());
}

void IntentMapsController::OnDisable() {
    if (GameObject* camera = MapCamera()) camera->SetActive(false);
}

Sequence IntentMapsController::ShowCamera() {
    if (GameObject* camera = MapCamera()) camera->SetActive(true);
    co_await WaitRealtime(kCameraSeconds);
    // Asked for again after the wait, because the camera may have changed or gone in that half
    // second.
    if (GameObject* camera = MapCamera()) camera->SetActive(false);
}

}  // namespace nw::game
