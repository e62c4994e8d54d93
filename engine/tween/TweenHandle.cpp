/*
 * Applies chained settings to a running tween. Each setter goes through Edit, which looks the
 * record up by id in the service, so the handle holds no pointer to a record that could move or
 * end. Typed update callbacks are checked against the tween's kind before they are stored.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenService.h"

namespace nw {

namespace {
void Refuse(int id, const char* form) {
    Log::Warning("Tween " + std::to_string(id) + ": an update callback taking " + form +
                 " does not fit this kind of tween; ignored");
}
}  // namespace

// Does nothing for a default-made handle, which has no service, or when Find no longer gives a
// running record. It returns the handle either way, so a chain goes on.
template <class Fn>
TweenHandle& TweenHandle::Edit(Fn&& edit) {
    if (auto* r = service_ ? service_->Find(id_) : nullptr) edit(*r);
    return *this;
}

bool TweenHandle::IsRunning() const { return service_ && service_->IsRunning(id_); }

void TweenHandle::Cancel() const {
    if (service_) service_->Cancel(id_);
}

TweenHandle& TweenHandle::Ease(EaseType type) {
    return Edit([&](auto& r) { r.ease = type; });
}

TweenHandle& TweenHandle::Unscaled(bool unscaled) {
    return Edit([&](auto& r) { r.unscaled = unscaled; });
}

TweenHandle& TweenHandle::Delay(float seconds) {
    return Edit([&](auto& r) { r.delay = seconds > 0 ? seconds : 0; });  // NaN gives 0 too
}

// Needs no check of the kind, as Apply has a float for each: the value or the eased progress.
TweenHandle& TweenHandle::OnUpdateFloat(std::function<void(float)> fn) {
    return Edit([&](auto& r) { r.onFloat = std::move(fn); });
}

TweenHandle& TweenHandle::OnUpdateVector(std::function<void(const Vector3&)> fn) {
    return Edit([&](auto& r) {
        using Kind = TweenService::Kind;
        // These are the kinds for which Apply calls onVector; on another kind the callback would
        // be stored and never run.
        if (r.kind == Kind::Vector || r.kind == Kind::Position || r.kind == Kind::LocalPosition ||
            r.kind == Kind::LocalScale) {
            r.onVector = std::move(fn);
        } else {
            Refuse(id_, "a vector");
        }
    });
}

TweenHandle& TweenHandle::OnUpdateColor(std::function<void(const Color&)> fn) {
    return Edit([&](auto& r) {
        if (r.kind == TweenService::Kind::Color) {
            r.onColor = std::move(fn);
        } else {
            Refuse(id_, "a color");
        }
    });
}

TweenHandle& TweenHandle::OnUpdateRotation(std::function<void(const Quaternion&)> fn) {
    return Edit([&](auto& r) {
        if (r.kind == TweenService::Kind::Rotation || r.kind == TweenService::Kind::LocalRotation) {
            r.onRotation = std::move(fn);
        } else {
            Refuse(id_, "a rotation");
        }
    });
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    return Edit([&](auto& r) { r.onComplete = std::move(fn); });
}

TweenHandle& TweenHandle::PingPong() {
    return Edit([](auto& r) {
        r.pingPong = true;
        // Endless is only the default, so Loops(4).PingPong() and PingPong().Loops(4) both play
        // four legs.
        if (!r.loopsSet) r.loops = -1;
    });
}

TweenHandle& TweenHandle::Loops(int count) {
    return Edit([&](auto& r) {
        r.loopsSet = true;
        // Any negative count is stored as -1, and 0 becomes 1, since a tween plays at least once.
        r.loops = count < 0 ? -1 : std::max(1, count);
    });
}

// Replaces an earlier binding. A transform tween still ends when the transform it moves is gone,
// whatever its target.
TweenHandle& TweenHandle::Target(Object& target) {
    return Edit([&](auto& r) { TweenService::Bind(r, target); });
}

}  // namespace nw
