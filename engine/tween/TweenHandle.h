#pragma once
// Settings chained onto a tween just started:
//
//   int id = Tween::Move(door, openPosition, 0.5f).Ease(EaseType::easeInBack).Unscaled().Id();
//
// A handle is for building at once; keep the id across frames, not the handle. Settings on a tween
// that has ended or was cancelled do nothing.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace nw {

class Object;
class TweenService;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenService& service, int id) : service_(&service), id_(id) {}

    // Unique per engine, never reused; ids start at 1, so 0 and -1 can mean "none".
    int Id() const { return id_; }
    bool IsRunning() const;
    void Cancel() const;

    TweenHandle& Ease(EaseType type);             // linear unless set
    TweenHandle& Unscaled(bool unscaled = true);  // follow real time, so it runs while the time scale is 0
    TweenHandle& Delay(float seconds);            // wait before the first step (same clock as the tween)
    // Called after every step. A callable taking a float gets the value of a float tween and the
    // eased progress (0 at the start, 1 at the end) of any other kind. A callable taking a Quaternion,
    // Color or Vector3 gets the current value of a tween of that value type; other kinds refuse it
    // with a warning. A value tween's own callback is the one it was started with; setting the same
    // form again replaces it.
    template <class Fn>
    TweenHandle& OnUpdate(Fn&& fn) {
        // Quaternion before Vector3: glm turns a Vector3 into a Quaternion implicitly, not back.
        if constexpr (std::is_invocable_v<Fn&, float>) {
            return OnUpdateFloat(std::forward<Fn>(fn));
        } else if constexpr (std::is_invocable_v<Fn&, const Quaternion&>) {
            return OnUpdateRotation(std::forward<Fn>(fn));
        } else if constexpr (std::is_invocable_v<Fn&, const Color&>) {
            return OnUpdateColor(std::forward<Fn>(fn));
        } else {
            static_assert(std::is_invocable_v<Fn&, const Vector3&>,
                          "OnUpdate takes a float, Vector3, Color or Quaternion");
            return OnUpdateVector(std::forward<Fn>(fn));
        }
    }
    // Once, after the final step. Not called when the tween is cancelled, its target dies or it loops
    // without end.
    TweenHandle& OnComplete(std::function<void()> fn);
    // Back and forth; without end unless Loops gives the number of legs.
    TweenHandle& PingPong();
    // How many times to play (legs when ping-ponging); a negative count plays without end.
    TweenHandle& Loops(int count);
    // Bind to an object: when it is destroyed (or marked for destruction) the tween stops silently.
    TweenHandle& Target(Object& target);

private:
    TweenHandle& OnUpdateFloat(std::function<void(float)> fn);
    TweenHandle& OnUpdateVector(std::function<void(const Vector3&)> fn);
    TweenHandle& OnUpdateColor(std::function<void(const Color&)> fn);
    TweenHandle& OnUpdateRotation(std::function<void(const Quaternion&)> fn);
    template <class Fn>
    TweenHandle& Edit(Fn&& edit);  // runs edit(record) while the tween runs

    TweenService* service_ = nullptr;
    int id_ = 0;
};

}  // namespace nw
