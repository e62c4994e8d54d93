#pragma once
// Runs the tweens of one engine. It ticks in the update phase, after component updates and timed
// sequences, on the frame's scaled or unscaled delta.
//
// Timing: a tween takes its first step in the first tick of a frame after the one it was started in,
// so it ends in the frame in which its delay and duration have passed on its clock, the same frame
// as a timed wait of that length begun at the same moment. A zero duration ends at the first step. Values of
// the final step are exactly the end values; OnComplete runs after that final step.
//
// Tweens started from a tween callback take their first step in the next tick; tweens cancelled
// during a tick get no further callback. Transform tweens are bound to their transform's object.
// Tweens keep running while their target is inactive.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/ServiceOrder.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace nw {

class Engine;
class GameObject;
class Transform;

class TweenService final : public EngineService {
public:
    TweenService();  // for the current engine
    explicit TweenService(Engine& engine);
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    TweenHandle Value(const Vector3& from, const Vector3& to, float duration,
                      std::function<void(const Vector3&)> onUpdate);
    TweenHandle Value(const Color& from, const Color& to, float duration,
                      std::function<void(const Color&)> onUpdate);
    // Transform tweens start from the transform's value when their first step comes (after any delay).
    TweenHandle Move(Transform& transform, const Vector3& to, float duration);       // world position
    TweenHandle MoveLocal(Transform& transform, const Vector3& to, float duration);  // local position
    TweenHandle Rotate(Transform& transform, const Quaternion& to, float duration);  // world, slerp
    TweenHandle RotateLocal(Transform& transform, const Quaternion& to, float duration);
    TweenHandle Scale(Transform& transform, const Vector3& to, float duration);  // local scale
    // A float written through `set`, bound to `target`.
    TweenHandle Setter(Object& target, float from, float to, float duration, std::function<void(float)> set);
    TweenHandle DelayedCall(float delay, std::function<void()> call);
    TweenHandle DelayedCall(Object& target, float delay, std::function<void()> call);

    // Ids that are unknown, ended or not positive are ignored.
    void Cancel(int id);
    // True from the start (its delay included) until it ends, is cancelled or its target dies.
    bool IsRunning(int id) const;
    // Every tween bound to `target`; for a game object also those bound to its components or writing
    // to its transform.
    void CancelAll(const Object& target);
    std::size_t RunningCount() const;

    int order() const override { return service_order::kTween; }
    void OnUpdate() override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    friend class TweenHandle;

    enum class Kind : std::uint8_t {
        Float,
        Vector,
        Color,
        Position,
        LocalPosition,
        Rotation,
        LocalRotation,
        LocalScale,
        Call,
    };
    enum class TargetKind : std::uint8_t { None, GameObject, Component, Other };
    enum class End : std::uint8_t { None, From, To };

    struct Record {
        int id = 0;
        Kind kind = Kind::Float;
        EaseType ease = EaseType::linear;
        TargetKind targetKind = TargetKind::None;
        bool running = true;
        bool started = false;
        bool unscaled = false;
        bool pingPong = false;
        bool loopsSet = false;
        int loops = 1;  // legs to play; -1 without end
        std::int64_t createdFrame = 0;
        double delay = 0;
        double duration = 0;
        double elapsed = 0;  // since the start, delay included
        Vector4 from{0}, to{0};
        Quaternion fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
        Ref<Object> target;
        Ref<Transform> transform;
        std::function<void(float)> onFloat;
        std::function<void(const Vector3&)> onVector;
        std::function<void(const Color&)> onColor;
        std::function<void(const Quaternion&)> onRotation;
        std::function<void()> onComplete;
    };

    Record& NewRecord(Kind kind, float duration);
    TweenHandle Handle(const Record& r) { return TweenHandle(*this, r.id); }
    TweenHandle TransformTween(Kind kind, Transform& transform, float duration);
    Record* Find(int id);
    const Record* Find(int id) const;
    static void Bind(Record& r, Object& target);
    static bool Alive(const Record& r);
    static bool BoundTo(const Record& r, const Object& target);
    static void Kill(Record& r);
    void Tick(double scaledDelta, double unscaledDelta, std::int64_t frame);
    void Advance(Record& r, double delta);
    static void CaptureStart(Record& r);
    // Writes the value at `progress` (linear, 0..1) or exactly an end, then runs the update callbacks.
    void Apply(Record& r, float progress, End end);
    template <class Fn, class... Args>
    static void Invoke(Record& r, Fn& slot, const Args&... args);

    Engine* engine_;
    std::vector<Record> tweens_;   // by id; reused from frame to frame
    std::vector<Record> pending_;  // started during a tick, joined after it
    int nextId_ = 1;
    bool ticking_ = false;
};

}  // namespace nw
