#pragma once
// Playing clips, shared by the animator, the clip player and timeline animation tracks: a clip checked
// once into a plan, the objects its curves name under one root, poses at a time, and the events a
// play head passes.
//
// Play heads are unwrapped seconds from the start of the clip: a looping clip's head keeps growing and
// its pose is taken at the head modulo the length. An event fires when the head moves past its time
// (also on later loops); times are compared with a tolerance of a microsecond, so an event exactly at
// the time a frame reaches fires in that frame.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/content/ContentError.h"
#include "engine/core/Ref.h"

namespace nw {

class GameObject;
class Transform;

inline constexpr double kAnimationTimeTolerance = 1e-6;

// Raises ContentErrors about one content file.
class AssetChecker {
public:
    explicit AssetChecker(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }
    [[noreturn]] void Fail(const std::string& pointer, std::string reason) const {
        throw content::ContentError(file_, pointer, std::move(reason));
    }
    // A finite number, at least `minimum`.
    void RequireAtLeast(double value, double minimum, const std::string& pointer) const;

private:
    std::string file_;
};

// The distinct object paths that a set of clips animates.
class PathTable {
public:
    int Add(std::string_view path);
    const std::vector<std::string>& paths() const { return paths_; }

private:
    std::vector<std::string> paths_;
};

// A checked clip, ready to play. It points into the clip, which its owner keeps alive.
struct ClipPlan {
    const AnimationClip* clip = nullptr;
    double length = 0;                          // the given length, or that of its last key or event
    bool loop = false;                          // a looping clip of no length plays as a still pose
    std::vector<int> curveTargets;              // per curve: its path in the owner's PathTable
    std::vector<const AnimationEvent*> events;  // by time; file order among equal times

    double LocalTime(double head) const;
    double NormalizedTime(double head) const { return length > 0 ? head / length : 1.0; }
};

// Checks `clip` (found at `pointer` of the checker's file) and plans it; paths go into `paths`.
ClipPlan CompileClip(const AnimationClip& clip, PathTable& paths, const AssetChecker& check,
                     const std::string& pointer, bool allowEvents = true);

// The objects of a PathTable found under one root, bound once; a missing child is reported once.
class PoseTargets {
public:
    void Bind(const PathTable& table, GameObject& root, std::string_view owner);
    void Clear();
    bool boundTo(const GameObject* root) const { return root_.Get() == root && root != nullptr; }
    Transform* Get(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < targets_.size() ? targets_[index].Get()
                                                                               : nullptr;
    }

private:
    Ref<GameObject> root_;
    std::vector<Ref<Transform>> targets_;
};

// Writes the clip's values at play head `head` into the bound objects.
void ApplyPose(const ClipPlan& plan, double head, const PoseTargets& targets);

// Calls fn(item) for each of `items` (sorted by timeOf) whose time a head passes moving from `from` to
// `to` (`from` itself included when includeFrom), in time order, until fn returns false. With a
// loopLength above 0 the times repeat every loopLength seconds from 0. Returns false when fn stopped it.
template <class Item, class TimeOf, class Fn>
bool ForEachPassed(const std::vector<const Item*>& items, TimeOf timeOf, double from, double to,
                   bool includeFrom, double loopLength, Fn&& fn) {
    if (items.empty() || to < from) return true;
    constexpr double eps = kAnimationTimeTolerance;
    const auto inRange = [&](double t) {
        return t <= to + eps && (includeFrom ? t >= from - eps : t > from + eps);
    };
    if (!(loopLength > 0)) {
        for (const Item* item : items)
            if (inRange(timeOf(*item)) && !fn(*item)) return false;
        return true;
    }
    // A frame never runs through more than this many loops' worth of items.
    constexpr double kMaxCycles = 64;
    const double last = std::floor((to + eps) / loopLength);
    const double first = std::max({0.0, std::floor((from - eps) / loopLength), last - kMaxCycles});
    for (double cycle = first; cycle <= last; ++cycle)
        for (const Item* item : items)
            if (inRange(cycle * loopLength + timeOf(*item)) && !fn(*item)) return false;
    return true;
}

// The clip's events a play head passes (see ForEachPassed).
template <class Fn>
bool ForEachEvent(const ClipPlan& plan, double from, double to, bool includeFrom, Fn&& fn) {
    return ForEachPassed(
        plan.events, [](const AnimationEvent& e) { return static_cast<double>(e.time); }, from, to,
        includeFrom, plan.loop ? plan.length : 0.0, fn);
}

// Delivers an event to `object`: its operation on the object's first component of that type, or its
// signal to the object's SignalReceiver. False when nothing received it.
bool DispatchAnimationEvent(const AnimationEvent& event, GameObject& object);
// "Door.PlayOpenSound" or "signal \"Creak\"", for messages.
std::string DescribeAnimationEvent(const AnimationEvent& event);

// Remembers what has been reported, so a fault in content is logged once and not every frame.
class WarnOnce {
public:
    bool First(std::uint64_t key);
    bool First(const void* key) {
        return First(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)));
    }

private:
    std::vector<std::uint64_t> seen_;
};

}  // namespace nw
