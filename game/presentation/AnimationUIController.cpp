/*
 * Turns each entry of the panel's list into one tween, at once or after the delay. The entries do
 * not wait for one another: they are started in one pass, in list order. Easing, time scale and
 * ping-pong are applied in one place after the tween is chosen, and removal is a separate timed
 * call.
 */
#include "game/presentation/AnimationUIController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTween.h"

namespace nw::game {

void AnimationUIController::Start() {
    if (setOnAwake) StartAnimation();
}

void AnimationUIController::StartAnimation() {
    if (delayedTime > 0) {
        StartSequence(Delayed());
    } else {
        PlayAll();
    }
}

Sequence AnimationUIController::Delayed() {
    // A panel that plays on real time waits on real time too, or a paused game would hold it back.
    if (playUnclamped) {
        co_await WaitRealtime(delayedTime);
    } else {
        co_await WaitSeconds(delayedTime);
    }
    PlayAll();
}

void AnimationUIController::PlayAll() {
    for (const Animation& animation : animations) Play(animation);
}

void AnimationUIController::Play(const Animation& animation) {
    GameObject& self = gameObject();
    ui::RectTransform& rect = ui::RectTransform::Of(self);
    // Moves are measured from where the panel stands when the tween is made. A panel at (0, 0)
    // moved up by 50 ends at (0, 50), and a second StartAnimation after that takes it to (0, 100).
    const Vector2 at = rect.anchoredPosition();
    TweenHandle tween;
    switch (animation.animationType) {
        case AnimationType::faded: {
            ui::CanvasGroup* group = self.GetComponent<ui::CanvasGroup>();
            // A fade works on a canvas group, so a panel without one is given it here.
            if (!group) group = &self.AddComponent<ui::CanvasGroup>();
            tween = ui::UiTween::Fade(*group, animation.value, animation.duration);
            break;
        }
        case AnimationType::up:
            tween = ui::UiTween::MoveAnchored(rect, at + Vector2(0, animation.value), animation.duration);
            break;
        case AnimationType::down:
            tween = ui::UiTween::MoveAnchored(rect, at - Vector2(0, animation.value), animation.duration);
            break;
        case AnimationType::left:
            tween = ui::UiTween::MoveAnchored(rect, at - Vector2(animation.value, 0), animation.duration);
            break;
        case AnimationType::right:
            tween = ui::UiTween::MoveAnchored(rect, at + Vector2(animation.value, 0), animation.duration);
            break;
        case AnimationType::verticalUp:
        case AnimationType::verticalDown: {
            // The local height: up or down by `value`, in the panel's own parent space like every
            // other move.
            const float sign = animation.animationType == AnimationType::verticalUp ? 1.0f : -1.0f;
            const Vector3 local = self.transform().localPosition();
            tween = Tween::MoveLocal(self.transform(), local + Vector3(0, sign * animation.value, 0),
                                     animation.duration)
                        .Target(self);
            break;
        }
        case AnimationType::delay:
            // The empty call only gives the shared settings below a tween to act on.
            tween = Tween::DelayedCall(self, animation.duration, [] {});
            break;
    }
    tween.Ease(animation.easeType).Unscaled(playUnclamped);
    // A wait has no value to swing back, so ping-pong is left off.
    if (animation.setLoopPingPong && animation.animationType != AnimationType::delay) tween.PingPong();

    if (animation.destroyAfterComplete) {
        // With a duration of 0.5, removal comes after 0.5 seconds, or after 1.0 when ping-ponging.
        const float after = animation.setLoopPingPong ? 2 * animation.duration : animation.duration;
        // The panel may be destroyed before the call is due, so it is held by Ref and checked
        // again.
        Ref<GameObject> target = &self;
        Tween::DelayedCall(self, after, [target] {
            if (GameObject* object = target.Get()) Destroy(object);
        }).Unscaled(playUnclamped);
    }
}

}  // namespace nw::game
