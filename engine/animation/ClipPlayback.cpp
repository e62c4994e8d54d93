/*
 * Turns a clip into a checked plan, binds its object paths to transforms and writes sampled values
 * into them. CompileClip comes first: it throws on bad content and yields a ClipPlan whose
 * curveTargets are indices into a PathTable. PoseTargets::Bind then resolves that same table under
 * one root, and ApplyPose joins the two by index for a given play head. The sampling helpers check
 * nothing themselves and lean on what CompileClip has verified. Events go a separate way, through
 * DispatchAnimationEvent.
 */
#include "engine/animation/ClipPlayback.h"

#include <algorithm>
#include <sstream>

#include "engine/animation/SignalReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace nw {

namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// An empty path means the root itself. Empty segments are refused, so "/Hips", "Hips/" and
// "Hips//Spine" all fail.
bool ValidPath(std::string_view path) {
    if (path.empty()) return true;
    if (path.front() == '/' || path.back() == '/') return false;
    return path.find("//") == std::string_view::npos;
}

// Keys are in time order; values hold before the first key and after the last.
Vector3 SampleVector(const std::vector<AnimationKey>& keys, double t) {
    if (t <= keys.front().time) return *keys.front().value;
    if (t >= keys.back().time) return *keys.back().value;
    // The two returns above leave t strictly between the first and last key times, so `next` is
    // neither begin nor end. Among keys of equal time the last one becomes `a`, which makes the
    // value jump there.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](double time, const AnimationKey& k) { return time < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const double span = static_cast<double>(b.time) - a.time;
    if (span <= 0) return *b.value;
    // Linear blend: keys at 1 and 3 sampled at 1.5 give a weight of 0.25.
    return glm::mix(*a.value, *b.value, static_cast<float>((t - a.time) / span));
}

// Steps instead of blending: the last key reached wins, and before the first key its value already
// holds. The tolerance lets a head a hair short of a key count as having reached it.
bool SampleActive(const std::vector<AnimationKey>& keys, double t) {
    bool value = *keys.front().active;
    for (const AnimationKey& k : keys) {
        if (k.time > t + kAnimationTimeTolerance) break;
        value = *k.active;
    }
    return value;
}

}  // namespace

void AssetChecker::RequireAtLeast(double value, double minimum, const std::string& pointer) const {
    // Must come before the comparison, since NaN is not less than anything and would pass it.
    if (!std::isfinite(value)) Fail(pointer, "the number is out of range");
    if (value < minimum) Fail(pointer, "must be at least " + Number(minimum) + ", got " + Number(value));
}

// Clips that name the same path share one index. Entries are only ever appended, so indices
// already stored in plans stay right.
int PathTable::Add(std::string_view path) {
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i] == path) return static_cast<int>(i);
    paths_.emplace_back(path);
    return static_cast<int>(paths_.size()) - 1;
}

double ClipPlan::LocalTime(double head) const {
    if (loop) {
        // With length 2, head 5 gives 1, and head 3.9999995 gives 2 rather than 1.9999995. A head
        // of exactly 4 gives 0. The division is sound because CompileClip sets `loop` only for a
        // length above 0.
        const double t = std::fmod(std::max(0.0, head), length);
        // A head a hair short of a loop's end is at the end, not back at its start.
        return length - t < kAnimationTimeTolerance ? length : t;
    }
    return std::clamp(head, 0.0, length);
}

// The plan keeps pointers to the clip and its events, so the clip must neither move nor change
// while the plan is in use. The first fault found throws, with a pointer to the offending field.
ClipPlan CompileClip(const AnimationClip& clip, PathTable& paths, const AssetChecker& check,
                     const std::string& pointer, bool allowEvents) {
    ClipPlan plan;
    plan.clip = &clip;
    check.RequireAtLeast(clip.length, 0, pointer + "/length");
    // A length of 0 means none was given: keys and events then have no upper limit, and the latest
    // of them sets the length.
    const bool fixedLength = clip.length > 0;
    double latest = 0;
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        const AnimationCurve& curve = clip.curves[i];
        const std::string at = pointer + "/curves/" + std::to_string(i);
        if (!ValidPath(curve.path)) check.Fail(at + "/path", "bad child path " + Quote(curve.path));
        if (curve.keys.empty()) check.Fail(at + "/keys", "a curve needs at least one key");
        const bool active = curve.property == AnimatedProperty::Active;
        for (std::size_t k = 0; k < curve.keys.size(); ++k) {
            const AnimationKey& key = curve.keys[k];
            const std::string kat = at + "/keys/" + std::to_string(k);
            check.RequireAtLeast(key.time, 0, kat + "/time");
            if (k > 0 && key.time < curve.keys[k - 1].time)
                check.Fail(kat + "/time", "keys must be in time order");
            if (fixedLength && key.time > clip.length)
                check.Fail(kat + "/time", "the key lies after the clip's length");
            if (active && !key.active) check.Fail(kat, "a key of an Active curve needs \"active\"");
            if (active && key.value)
                check.Fail(kat + "/value", "a key of an Active curve takes no \"value\"");
            if (!active && !key.value)
                check.Fail(kat,
                           "a key of a " + std::string(EnumName(curve.property)) + " curve needs \"value\"");
            if (!active && key.active)
                check.Fail(kat + "/active", "only keys of an Active curve take \"active\"");
            latest = std::max(latest, static_cast<double>(key.time));
        }
        // Pushed once per curve, in order, so curveTargets runs parallel to the clip's curves, as
        // ApplyPose expects.
        plan.curveTargets.push_back(paths.Add(curve.path));
    }
    if (!allowEvents && !clip.events.empty())
        check.Fail(pointer + "/events", "a clip here plays no events; use the timeline's signals");
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
        const AnimationEvent& event = clip.events[i];
        const std::string at = pointer + "/events/" + std::to_string(i);
        check.RequireAtLeast(event.time, 0, at + "/time");
        if (fixedLength && event.time > clip.length)
            check.Fail(at + "/time", "the event lies after the clip's length");
        // The two sides are equal when both are given or neither is, so this one test catches both
        // faults.
        if (event.call.valid() == !event.signal.empty())
            check.Fail(at, "an event has either \"call\" or \"signal\"");
        latest = std::max(latest, static_cast<double>(event.time));
        plan.events.push_back(&event);
    }
    // ForEachPassed walks the list as it stands, so firing in time order rests on this sort.
    // Events may be written in any order, unlike keys.
    std::stable_sort(plan.events.begin(), plan.events.end(),
                     [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
    // Without a given length, a last key at 0.5 and a last event at 0.7 make it 0.7.
    plan.length = fixedLength ? clip.length : latest;
    plan.loop = clip.loop && plan.length > 0;
    return plan;
}

void PoseTargets::Bind(const PathTable& table, GameObject& root, std::string_view owner) {
    root_ = Ref<GameObject>(root);
    // One slot per path, empty at first. A missing child leaves its slot empty, which keeps the
    // later indices aligned with the table.
    targets_.assign(table.paths().size(), Ref<Transform>());
    for (std::size_t i = 0; i < table.paths().size(); ++i) {
        const std::string& path = table.paths()[i];
        Transform* found = path.empty() ? &root.transform() : root.transform().Find(path);
        if (found) {
            targets_[i] = Ref<Transform>(found);
        } else {
            Log::Warning(std::string(owner) + ": " + root.name() + " has no child " + Quote(path) +
                         " to animate");
        }
    }
}

void PoseTargets::Clear() {
    root_ = Ref<GameObject>();
    targets_.clear();
}

// `targets` must be bound from the PathTable the plan was compiled into, or the indices name other
// objects. Curves are applied in file order, so of two on the same property of one object the
// later wins.
void ApplyPose(const ClipPlan& plan, double head, const PoseTargets& targets) {
    const double t = plan.LocalTime(head);
    const auto& curves = plan.clip->curves;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        Transform* target = targets.Get(plan.curveTargets[i]);
        if (!target) continue;
        const AnimationCurve& curve = curves[i];
        switch (curve.property) {
            case AnimatedProperty::LocalPosition:
                target->SetLocalPosition(SampleVector(curve.keys, t));
                break;
            case AnimatedProperty::LocalRotation:
                // The three angles are blended one by one, not along the shortest turn: from 350
                // to 10 the midpoint is 180.
                target->SetLocalEulerAngles(SampleVector(curve.keys, t));
                break;
            case AnimatedProperty::LocalScale:
                target->SetLocalScale(SampleVector(curve.keys, t));
                break;
            case AnimatedProperty::Active: {
                const bool active = SampleActive(curve.keys, t);
                GameObject& go = target->gameObject();
                // Switches only on a change, so a held value does not call SetActive on every
                // pose.
                if (go.activeSelf() != active) go.SetActive(active);
                break;
            }
        }
    }
}

// A valid call takes precedence and the signal is not looked at; CompileClip lets an event have
// just one of them.
bool DispatchAnimationEvent(const AnimationEvent& event, GameObject& object) {
    if (event.call.valid()) return event.call.InvokeOn(object);
    auto* receiver = object.GetComponent<SignalReceiver>();
    return receiver && receiver->Receive(event.signal);
}

std::string DescribeAnimationEvent(const AnimationEvent& event) {
    return event.call.valid() ? event.call.ToString() : "signal " + Quote(event.signal);
}

// Records the key as it answers, so a second call with the same key returns false. The search is
// linear, which suits a short list of faults.
bool WarnOnce::First(std::uint64_t key) {
    if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) return false;
    seen_.push_back(key);
    return true;
}

}  // namespace nw
