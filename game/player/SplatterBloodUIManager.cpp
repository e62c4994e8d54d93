/*
 * Picks one random splatter template, asks for the shared overlay, then spawns a fading copy
 * shifted by a random offset. The overlay is requested before the template check, so a manager
 * with no splatters configured still shows it and only logs a warning.
 */
#include "game/player/SplatterBloodUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/player/BloodUIManager.h"
#include "game/player/detail/BloodFade.h"

namespace nw::game {

void SplatterBloodUIManager::AddSplatter() {
    const ObjectTemplate* splatter = nullptr;
    // An empty list has no index to draw, so the pointer stays null and the check below ends the
    // call.
    if (!bloodDatas.empty())
        splatter =
            bloodDatas[static_cast<std::size_t>(Random::Range(0, static_cast<int>(bloodDatas.size())))].get();

    if (BloodUIManager* blood = BloodUIManager::Instance())
        blood->AddBlood(BloodType::Normal);
    else
        Log::Warning("SplatterBloodUIManager: no BloodUIManager in the scene for the overlay");

    if (!splatter) {
        Log::Warning("SplatterBloodUIManager on " + gameObject().name() + ": no splatter to show");
        return;
    }
    ui::RectTransform* canvas = splatterUIcanvas.Get();
    GameObject& copy = detail::SpawnFadingBlood(*splatter, canvas ? &canvas->transform() : nullptr);
    ui::RectTransform& rect = ui::RectTransform::Of(copy);
    // A copy placed at (100, 50) with draws of -400 and 399 ends up at (-300, 449).
    const int dx = Random::Range(-kSplatterScatter, kSplatterScatter);
    const int dy = Random::Range(-kSplatterScatter, kSplatterScatter);
    rect.SetAnchoredPosition(rect.anchoredPosition() +
                             Vector2(static_cast<float>(dx), static_cast<float>(dy)));
}

}  // namespace nw::game
