/*
 * Starts tweens on interface components and returns their handles; fades write alpha through a
 * setter, moves and scales go through the transform.
 */
#include "engine/ui/UiTween.h"

#include "engine/ui/Graphic.h"

namespace nw::ui::UiTween {

TweenHandle Fade(CanvasGroup& group, float to, float duration) {
    return Fade(group, group.alpha, to, duration);
}

TweenHandle Fade(CanvasGroup& group, float from, float to, float duration) {
    // Applied at once, without waiting for the tween's first setter call.
    group.alpha = from;
    Ref<CanvasGroup> target(group);
    return Tween::Setter(group, from, to, duration, [target](float v) {
        if (CanvasGroup* g = target.Get()) g->alpha = v;
    });
}

TweenHandle MoveAnchored(RectTransform& rect, Vector2 to, float duration) {
    // The anchored position is the transform's local position.
    return Tween::MoveLocal(rect.transform(), Vector3(to, rect.anchoredPosition3D().z), duration);
}

TweenHandle Scale(RectTransform& rect, const Vector3& to, float duration) {
    return Tween::Scale(rect.transform(), to, duration);
}

TweenHandle FadeColor(Graphic& graphic, float to, float duration) {
    // The setter looks the graphic up at each call and writes nothing once it is gone.
    Ref<Graphic> target(graphic);
    return Tween::Setter(graphic, graphic.color.a, to, duration, [target](float v) {
        if (Graphic* g = target.Get()) g->color.a = v;
    });
}

}  // namespace nw::ui::UiTween
