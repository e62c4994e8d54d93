/*
 * Chains two opacity tweens on a fresh copy: the fade-out is created when the fade-in completes,
 * and its own completion destroys the copy, about 0.4 + 0.5 + 1.0 = 1.9 seconds after the spawn.
 */
#include "game/player/detail/BloodFade.h"

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTween.h"

namespace nw::game::detail {

GameObject& SpawnFadingBlood(const ObjectTemplate& image, Transform* parent) {
    GameObject& copy = Instantiate(image, parent);
    ui::CanvasGroup* group = copy.GetComponent<ui::CanvasGroup>();
    if (!group) group = &copy.AddComponent<ui::CanvasGroup>();
    // The callbacks run later, when the copy may be gone, so they hold Refs and look again.
    const Ref<ui::CanvasGroup> fading(group);
    const Ref<GameObject> spawned(copy);
    ui::UiTween::Fade(*group, 0, 1, kBloodFadeInDuration)
        .Ease(EaseType::easeInBack)
        .OnComplete([fading, spawned] {
            ui::CanvasGroup* shown = fading.Get();
            if (!shown) return;
            ui::UiTween::Fade(*shown, 0, kBloodFadeOutDuration)
                .Delay(kBloodHoldDuration)
                .Ease(EaseType::easeInQuad)
                .OnComplete([spawned] { Destroy(spawned.Get()); });
        });
    return copy;
}

}  // namespace nw::game::detail
