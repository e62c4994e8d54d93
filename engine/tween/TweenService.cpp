/*
 * Starts tweens and steps them each frame until they end, are cancelled or lose their object. A
 * starting call fills a record and returns a handle that finds it again by id. In a tick, Advance
 * turns elapsed time into progress, Apply eases it and writes the value, and Invoke runs the
 * callbacks under a guard. Callbacks may start, change or cancel tweens, so new records wait in
 * pending_ during a tick and cancelled ones keep their slot until the pass is over. Both lists
 * stay in id order, which lookup depends on.
 */
#include "engine/tween/TweenService.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/Engine.h"

namespace nw {

namespace {
// Frame deltas are summed in doubles; this keeps 60 steps of 1/60 s equal to one second.
constexpr double kEpsilon = 1e-9;

// Vectors and colors share the record's Vector4 ends, so Apply needs one interpolation for both. A
// vector leaves w at 0.
Vector4 Pack(const Vector3& v) { return Vector4(v, 0); }
Vector4 Pack(const Color& c) { return Vector4(c.r, c.g, c.b, c.a); }
Vector3 AsVector(const Vector4& v) { return Vector3(v); }
Color AsColor(const Vector4& v) { return Color{v.x, v.y, v.z, v.w}; }

// Per-frame code should not throw; a callback that does ends its own tween only.
template <class Fn>
bool Guarded(int id, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Tween " + std::to_string(id) + " callback threw: " + e.what());
    } catch (...) {
        Log::Error("Tween " + std::to_string(id) + " callback threw an unknown exception");
    }
    return false;
}

// Binary search, so the list must be in ascending id order. Records are only appended with growing
// ids and erased in place, which keeps it so.
template <class R>
auto* FindIn(R& list, int id) {
    auto it = std::lower_bound(list.begin(), list.end(), id, [](const auto& r, int v) { return r.id < v; });
    return (it != list.end() && it->id == id) ? &*it : nullptr;
}
}  // namespace

TweenService::TweenService() : engine_(Engine::Current()) {
    assert(engine_ && "TweenService needs an engine");
}
TweenService::TweenService(Engine& engine) : engine_(&engine) {}
TweenService::~TweenService() = default;

// ---------------------------------------------------------------------------------------------
// Starting

TweenService::Record& TweenService::NewRecord(Kind kind, float duration) {
    // Adding to tweens_ during a tick could invalidate the references Tick and Advance are
    // holding.
    Record& r = (ticking_ ? pending_ : tweens_).emplace_back();
    r.id = nextId_++;
    r.kind = kind;
    r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    r.createdFrame = engine_->clock.frameCount;
    return r;
}

TweenHandle TweenService::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    Record& r = NewRecord(Kind::Float, duration);
    r.from.x = from;
    r.to.x = to;
    r.onFloat = std::move(onUpdate);
    return Handle(r);
}

TweenHandle TweenService::Value(const Vector3& from, const Vector3& to, float duration,
                                std::function<void(const Vector3&)> onUpdate) {
    Record& r = NewRecord(Kind::Vector, duration);
    r.from = Pack(from);
    r.to = Pack(to);
    r.onVector = std::move(onUpdate);
    return Handle(r);
}

TweenHandle TweenService::Value(const Color& from, const Color& to, float duration,
                                std::function<void(const Color&)> onUpdate) {
    Record& r = NewRecord(Kind::Color, duration);
    r.from = Pack(from);
    r.to = Pack(to);
    r.onColor = std::move(onUpdate);
    return Handle(r);
}

// Leaves `from` unset, as CaptureStart reads it at the first step. The caller fills in the end
// value through Find, which cannot fail for a tween just started.
TweenHandle TweenService::TransformTween(Kind kind, Transform& transform, float duration) {
    Record& r = NewRecord(kind, duration);
    r.transform = Ref<Transform>(transform);
    Bind(r, transform.gameObject());
    return Handle(r);
}

TweenHandle TweenService::Move(Transform& transform, const Vector3& to, float duration) {
    TweenHandle h = TransformTween(Kind::Position, transform, duration);
    Find(h.Id())->to = Pack(to);
    return h;
}

TweenHandle TweenService::MoveLocal(Transform& transform, const Vector3& to, float duration) {
    TweenHandle h = TransformTween(Kind::LocalPosition, transform, duration);
    Find(h.Id())->to = Pack(to);
    return h;
}

TweenHandle TweenService::Rotate(Transform& transform, const Quaternion& to, float duration) {
    TweenHandle h = TransformTween(Kind::Rotation, transform, duration);
    // slerp expects unit quaternions.
    Find(h.Id())->toRotation = glm::normalize(to);
    return h;
}

TweenHandle TweenService::RotateLocal(Transform& transform, const Quaternion& to, float duration) {
    TweenHandle h = TransformTween(Kind::LocalRotation, transform, duration);
    Find(h.Id())->toRotation = glm::normalize(to);
    return h;
}

TweenHandle TweenService::Scale(Transform& transform, const Vector3& to, float duration) {
    TweenHandle h = TransformTween(Kind::LocalScale, transform, duration);
    Find(h.Id())->to = Pack(to);
    return h;
}

TweenHandle TweenService::Setter(Object& target, float from, float to, float duration,
                                 std::function<void(float)> set) {
    TweenHandle h = Value(from, to, duration, std::move(set));
    Bind(*Find(h.Id()), target);
    return h;
}

// A tween of no length whose delay is the wait. The call sits in onComplete, so Advance runs it as
// the completion, and an OnComplete chained on the handle would replace it.
TweenHandle TweenService::DelayedCall(float delay, std::function<void()> call) {
    Record& r = NewRecord(Kind::Call, 0);
    r.delay = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0f;
    r.onComplete = std::move(call);
    return Handle(r);
}

TweenHandle TweenService::DelayedCall(Object& target, float delay, std::function<void()> call) {
    TweenHandle h = DelayedCall(delay, std::move(call));
    Bind(*Find(h.Id()), target);
    return h;
}

// ---------------------------------------------------------------------------------------------
// Looking up and stopping

TweenService::Record* TweenService::Find(int id) {
    if (id <= 0) return nullptr;
    // Both lists are in id order and every pending id is above every id of the main list.
    Record* r = FindIn(tweens_, id);
    // Skipped when the main list has the id, since an id is never in both.
    if (!r) r = FindIn(pending_, id);
    // A cancelled record stays in its list until a tick erases it, so it has to be hidden here.
    return (r && r->running) ? r : nullptr;
}

const TweenService::Record* TweenService::Find(int id) const {
    return const_cast<TweenService*>(this)->Find(id);
}

// Notes the target's kind once, so that Alive and BoundTo can use a static_cast instead of a
// dynamic_cast on each step.
void TweenService::Bind(Record& r, Object& target) {
    r.target = Ref<Object>(target);
    if (dynamic_cast<GameObject*>(&target)) {
        r.targetKind = TargetKind::GameObject;
    } else if (dynamic_cast<Component*>(&target)) {
        r.targetKind = TargetKind::Component;
    } else {
        r.targetKind = TargetKind::Other;
    }
}

// Tells whether the tween may still act. A tween without a target or transform is always alive;
// one with both needs both, which matters when Target has bound a transform tween to another
// object.
bool TweenService::Alive(const Record& r) {
    if (r.targetKind != TargetKind::None) {
        Object* o = r.target.Get();
        if (!o) return false;
        // An object already marked for destruction gets nothing more either.
        if (r.targetKind == TargetKind::GameObject && static_cast<GameObject*>(o)->IsMarkedForDestroy())
            return false;
        if (r.targetKind == TargetKind::Component && static_cast<Component*>(o)->IsMarkedForDestroy())
            return false;
    }
    // The range test relies on the transform kinds standing together in Kind, from Position to
    // LocalScale.
    if (r.kind >= Kind::Position && r.kind <= Kind::LocalScale) {
        const Transform* t = r.transform.Get();
        if (!t || t->IsMarkedForDestroy()) return false;
    }
    return true;
}

// Matches the bound object itself, the GameObject that owns a bound component, or the GameObject
// whose transform is moved. A component passed as `target` matches only tweens bound to that very
// component.
bool TweenService::BoundTo(const Record& r, const Object& target) {
    const Object* o = r.target.Get();
    if (o == &target) return true;
    if (o && r.targetKind == TargetKind::Component &&
        &static_cast<const Component*>(o)->gameObject() == &target)
        return true;
    const Transform* t = r.transform.Get();
    return t && &t->gameObject() == &target;
}

// Marks the record as ended and frees what its callbacks hold, but leaves it in the list. Erasing
// here would shift the records that a running tick is walking over.
void TweenService::Kill(Record& r) {
    // Safe during a tick: a callback that is running has been moved out of its slot.
    r.running = false;
    r.onFloat = nullptr;
    r.onVector = nullptr;
    r.onColor = nullptr;
    r.onRotation = nullptr;
    r.onComplete = nullptr;
}

void TweenService::Cancel(int id) {
    if (Record* r = Find(id)) Kill(*r);
}

// Also false for a tween whose object has died but which no tick has cleared yet.
bool TweenService::IsRunning(int id) const {
    const Record* r = Find(id);
    return r && Alive(*r);
}

void TweenService::CancelAll(const Object& target) {
    // pending_ is searched too, so a tween started in a callback can be cancelled within the same
    // tick.
    for (auto* list : {&tweens_, &pending_})
        for (Record& r : *list)
            if (r.running && BoundTo(r, target)) Kill(r);
}

std::size_t TweenService::RunningCount() const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &pending_})
        for (const Record& r : *list)
            if (r.running && Alive(r)) ++n;
    return n;
}

void TweenService::OnObjectDestroyed(GameObject& object) {
    // Let go of the callbacks (and what they hold) now rather than at the next tick.
    CancelAll(object);
}

// ---------------------------------------------------------------------------------------------
// Ticking

void TweenService::OnUpdate() {
    const Clock& clock = engine_->clock;
    Tick(clock.deltaTime, clock.unscaledDeltaTime, clock.frameCount);
}

void TweenService::Tick(double scaledDelta, double unscaledDelta, std::int64_t frame) {
    // A callback that ends up here again must not step the tweens a second time or erase records
    // in the middle of the outer pass.
    if (ticking_) return;
    ticking_ = true;
    // tweens_ keeps its size during the pass (new tweens go to pending_), so references stay valid
    // while callbacks run.
    for (Record& r : tweens_) {
        // A tween started earlier in this frame waits for the next one, as this frame's delta
        // covers time before it existed.
        if (!r.running || r.createdFrame == frame) continue;
        Advance(r, r.unscaled ? unscaledDelta : scaledDelta);
    }
    ticking_ = false;
    // Erase only after the pass and before the merge. A pending tween that was already cancelled
    // is merged as well, and the next tick skips and erases it.
    std::erase_if(tweens_, [](const Record& r) { return !r.running; });
    if (!pending_.empty()) {
        // Pending ids are all higher than those in tweens_, so appending keeps the id order.
        tweens_.insert(tweens_.end(), std::make_move_iterator(pending_.begin()),
                       std::make_move_iterator(pending_.end()));
        pending_.clear();
    }
}

// Moves one tween forward by `delta`. Elapsed time includes the delay: with delay 0.5, duration 2
// and elapsed 3.0, active is 2.5 and legs is 1.25. That is a quarter into the second leg, so the
// fraction is 0.25, or a progress of 0.75 when ping-ponging.
void TweenService::Advance(Record& r, double delta) {
    if (!Alive(r)) {
        Kill(r);
        return;
    }
    r.elapsed += delta;
    if (r.elapsed + kEpsilon < r.delay) return;
    // The start is captured once, when the delay has passed, so a transform moved during the wait
    // is tweened from where it is by then.
    if (!r.started) {
        r.started = true;
        CaptureStart(r);
    }
    // The delay test passes slightly early because of the epsilon, so the difference may be just
    // below 0.
    const double active = std::max(0.0, r.elapsed - r.delay);
    // A zero-length tween ends at once even when it loops, rather than flipping every frame.
    const double legs = r.duration > 0 ? active / r.duration : 0;
    const bool finished = r.duration <= 0 || (r.loops > 0 && legs + kEpsilon >= r.loops);
    if (!finished) {
        const double leg = std::floor(legs + kEpsilon);
        // With legs a hair below 1, the epsilon makes leg 1 and the difference negative; the clamp
        // turns that into 0.
        const float fraction = static_cast<float>(std::clamp(legs - leg, 0.0, 1.0));
        const bool backward = r.pingPong && std::fmod(leg, 2.0) >= 1.0;
        // The flip happens before easing, so a backward leg retraces the same curve in reverse.
        Apply(r, backward ? 1 - fraction : fraction, End::None);
        return;
    }
    // A ping-pong with an even number of legs ends where it began: two legs end at `from`, three
    // at `to`.
    const bool lastBackward = r.pingPong && r.loops > 0 && (r.loops - 1) % 2 == 1;
    Apply(r, lastBackward ? 0.f : 1.f, lastBackward ? End::From : End::To);
    // The last update callback may have cancelled the tween or destroyed its object, and then
    // there is no completion.
    if (!r.running || !Alive(r)) {
        Kill(r);
        return;
    }
    // The tween counts as ended before its completion runs, so IsRunning is false inside the
    // callback. The callback is taken out first because Kill clears it.
    r.running = false;
    auto done = std::exchange(r.onComplete, nullptr);
    Kill(r);
    if (done) Guarded(r.id, done);
}

// Value tweens have no transform and keep the ends they were started with.
void TweenService::CaptureStart(Record& r) {
    Transform* t = r.transform.Get();
    if (!t) return;
    switch (r.kind) {
        case Kind::Position:
            r.from = Pack(t->position());
            break;
        case Kind::LocalPosition:
            r.from = Pack(t->localPosition());
            break;
        case Kind::LocalScale:
            r.from = Pack(t->localScale());
            break;
        case Kind::Rotation:
            r.fromRotation = t->rotation();
            break;
        case Kind::LocalRotation:
            r.fromRotation = t->localRotation();
            break;
        default:
            break;
    }
}

template <class Fn, class... Args>
void TweenService::Invoke(Record& r, Fn& slot, const Args&... args) {
    // Checked before each callback, since one that ran earlier in the same step may have ended the
    // tween or destroyed its object.
    if (!r.running || !slot || !Alive(r)) return;
    // Run from a local: the callback may replace its own slot or cancel its tween while it runs.
    Fn fn = std::exchange(slot, nullptr);
    // A callback that throws ends its tween, so the error is logged once and not every frame.
    if (!Guarded(r.id, [&] { fn(args...); })) Kill(r);
    // Put back only if the tween still runs and the callback did not set a new one in its place.
    if (r.running && !slot) slot = std::move(fn);
}

// Writes one step: the transform first, so callbacks see it already moved, then the typed
// callback, then onFloat with the eased progress.
void TweenService::Apply(Record& r, float progress, End end) {
    const float e = end == End::To ? 1.f : end == End::From ? 0.f : nw::Ease(r.ease, progress);
    // The ends are taken as stored because the sum can miss them. In floats, going from 1e8 to 1
    // has a difference that rounds to -1e8, so the formula would end at 0. The Back curves give e
    // outside 0 to 1, which carries the value past its ends.
    const Vector4 v = end == End::To ? r.to : end == End::From ? r.from : r.from + (r.to - r.from) * e;
    if (r.kind == Kind::Float) {
        Invoke(r, r.onFloat, v.x);
        // Returns here because onFloat has already had the value; the call at the bottom would run
        // it again with the progress.
        return;
    }
    Transform* t = r.transform.Get();
    switch (r.kind) {
        case Kind::Vector:
            Invoke(r, r.onVector, AsVector(v));
            break;
        case Kind::Color:
            Invoke(r, r.onColor, AsColor(v));
            break;
        case Kind::Position:
        case Kind::LocalPosition:
        case Kind::LocalScale:
            if (!t) return;
            if (r.kind == Kind::Position) {
                t->SetPosition(AsVector(v));
            } else if (r.kind == Kind::LocalPosition) {
                t->SetLocalPosition(AsVector(v));
            } else {
                t->SetLocalScale(AsVector(v));
            }
            Invoke(r, r.onVector, AsVector(v));
            break;
        case Kind::Rotation:
        case Kind::LocalRotation: {
            if (!t) return;
            // As with vectors, the final step uses the stored rotation rather than a computed one.
            const Quaternion q = end == End::To     ? r.toRotation
                                 : end == End::From ? r.fromRotation
                                                    : glm::slerp(r.fromRotation, r.toRotation, e);
            if (r.kind == Kind::Rotation) {
                t->SetRotation(q);
            } else {
                t->SetLocalRotation(q);
            }
            Invoke(r, r.onRotation, q);
            break;
        }
        default:
            break;
    }
    // Delayed calls come straight here, with e at 1, before Advance runs their call.
    Invoke(r, r.onFloat, e);
}

}  // namespace nw
