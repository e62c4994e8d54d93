/*
 * Forwards static calls to the TweenService that Service() finds, and keeps no state of its own.
 * Starting calls return a handle for chaining settings; the calls at the end work later from an id
 * or an object. An id has meaning only on the engine that was current when the tween started.
 */
#pragma once
// The tween calls on the current engine; its TweenService is added on first use.
//
//   Tween::Value(0.f, 1.f, 0.5f, [this](float v) { AnimateSwipeRight(v); })
//       .Ease(EaseType::easeInOutBack)
//       .Unscaled()
//       .OnComplete([this] { memoContent->SetActive(false); });
//
// A service added during a frame joins the engine's frame hooks when that frame ends.
#include <functional>

#include "engine/tween/TweenService.h"

namespace nw {

class Tween {
public:
    // Precondition for this and every call below: an engine is current.
    static TweenService& Service();

    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
        return Service().Value(from, to, duration, std::move(onUpdate));
    }
    static TweenHandle Value(const Vector3& from, const Vector3& to, float duration,
                             std::function<void(const Vector3&)> onUpdate) {
        return Service().Value(from, to, duration, std::move(onUpdate));
    }
    static TweenHandle Value(const Color& from, const Color& to, float duration,
                             std::function<void(const Color&)> onUpdate) {
        return Service().Value(from, to, duration, std::move(onUpdate));
    }
    // The start position is read at the tween's first step, after any delay, not at this call. The
    // other transform tweens do the same.
    static TweenHandle Move(Transform& transform, const Vector3& to, float duration) {
        return Service().Move(transform, to, duration);
    }
    static TweenHandle MoveLocal(Transform& transform, const Vector3& to, float duration) {
        return Service().MoveLocal(transform, to, duration);
    }
    static TweenHandle Rotate(Transform& transform, const Quaternion& to, float duration) {
        return Service().Rotate(transform, to, duration);
    }
    static TweenHandle RotateLocal(Transform& transform, const Quaternion& to, float duration) {
        return Service().RotateLocal(transform, to, duration);
    }
    static TweenHandle Scale(Transform& transform, const Vector3& to, float duration) {
        return Service().Scale(transform, to, duration);
    }
    // A float tween bound to `target`, so `set` is no longer called once the target is gone.
    static TweenHandle Setter(Object& target, float from, float to, float duration,
                              std::function<void(float)> set) {
        return Service().Setter(target, from, to, duration, std::move(set));
    }
    // The call runs in a tick of the service, never inside this function, even with a delay of 0.
    static TweenHandle DelayedCall(float delay, std::function<void()> call) {
        return Service().DelayedCall(delay, std::move(call));
    }
    static TweenHandle DelayedCall(Object& target, float delay, std::function<void()> call) {
        return Service().DelayedCall(target, delay, std::move(call));
    }

    // An id that has ended or was never given out is ignored.
    static void Cancel(int id) { Service().Cancel(id); }
    static bool IsRunning(int id) { return Service().IsRunning(id); }
    // For a GameObject this also stops tweens bound to its components or moving its transform.
    static void CancelAll(const Object& target) { Service().CancelAll(target); }
};

}  // namespace nw
