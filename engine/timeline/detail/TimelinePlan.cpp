/*
 * Turns a parsed timeline into a plan that directors can play without checking it again.
 * CompileTimeline walks the outputs and then each kind of track, stops at the first fault through
 * the AssetChecker, and gathers the latest end time on the way. Animation clips are compiled into
 * the plan, while signals and audio cues are sorted lists of pointers into the asset.
 * LoadTimelinePlan goes through the TimelineService, so directors playing the same asset share one
 * plan.
 */
#include "engine/timeline/detail/TimelinePlan.h"

#include <algorithm>

#include "engine/animation/AssetFiles.h"
#include "engine/content/ContentLibrary.h"
#include "engine/timeline/TimelineService.h"

namespace nw::detail {

namespace {

// Extends a JSON path by an array index: "/signals" and 2 give "/signals/2".
std::string Index(const std::string& pointer, std::size_t i) { return pointer + "/" + std::to_string(i); }

// Returns only for a valid index. With two outputs, 0 and 1 pass, while 2 and -1 fail at the path
// `at`.
void CheckOutput(int output, const Timeline& t, const AssetChecker& check, const std::string& at) {
    if (output >= 0 && static_cast<std::size_t>(output) < t.outputs.size()) return;
    check.Fail(at, "output " + std::to_string(output) + " is not one of the timeline's " +
                       std::to_string(t.outputs.size()) + " outputs");
}

}  // namespace

std::shared_ptr<const TimelinePlan> CompileTimeline(std::shared_ptr<const Timeline> timeline,
                                                    const std::string& file,
                                                    const std::filesystem::path& contentRoot) {
    const AssetChecker check(file);
    // Fail must not return here, since the next line dereferences the timeline.
    if (!timeline) check.Fail("", "no timeline");
    const Timeline& t = *timeline;
    auto plan = std::make_shared<TimelinePlan>();
    // The signal and audio lists hold raw pointers into the asset, so the plan has to keep it
    // alive.
    plan->source = timeline;
    plan->file = file;
    check.RequireAtLeast(t.duration, 0, "/duration");
    // A duration of 0 means that the content decides the length, through `end`.
    const bool fixed = t.duration > 0;
    double end = 0;
    // Checks a start or an instant against a fixed duration, with a small tolerance for rounding,
    // and lets it extend `end`.
    const auto within = [&](double time, const std::string& at) {
        if (fixed && time > t.duration + kAnimationTimeTolerance)
            check.Fail(at, "lies after the timeline's duration");
        end = std::max(end, time);
    };

    for (std::size_t i = 0; i < t.outputs.size(); ++i)
        if (t.outputs[i].empty()) check.Fail(Index("/outputs", i), "an output needs a name");
    for (std::size_t i = 0; i < t.animation.size(); ++i) {
        const TimelineAnimationTrack& track = t.animation[i];
        const std::string at = Index("/animation", i);
        CheckOutput(track.output, t, check, at + "/output");
        check.RequireAtLeast(track.start, 0, at + "/start");
        within(track.start, at + "/start");
        TimelinePlan::AnimationTrack out;
        out.output = track.output;
        out.start = track.start;
        out.clip = CompileClip(track.clip, out.paths, check, at + "/clip", false);
        // Only the start is held to a fixed duration; the clip may run past it. A clip of length 2
        // starting at 1 moves `end` to 3.
        end = std::max(end, out.start + out.clip.length);
        plan->animation.push_back(std::move(out));
    }
    for (std::size_t i = 0; i < t.activation.size(); ++i) {
        const TimelineActivationTrack& track = t.activation[i];
        const std::string at = Index("/activation", i);
        CheckOutput(track.output, t, check, at + "/output");
        check.RequireAtLeast(track.start, 0, at + "/start");
        check.RequireAtLeast(track.end, track.start, at + "/end");
        within(track.start, at + "/start");
        // As with clips, an end after a fixed duration is accepted. Activation tracks get no list
        // in the plan and are reached through its source.
        end = std::max(end, static_cast<double>(track.end));
    }
    for (std::size_t i = 0; i < t.signals.size(); ++i) {
        const TimelineSignal& s = t.signals[i];
        const std::string at = Index("/signals", i);
        if (s.output) CheckOutput(*s.output, t, check, at + "/output");
        check.RequireAtLeast(s.time, 0, at + "/time");
        within(s.time, at + "/time");
        // The two sides are equal when both forms are given or neither is, so this lets through
        // exactly one of them.
        if (s.call.valid() == !s.signal.empty()) check.Fail(at, "a signal has either \"call\" or \"signal\"");
        plan->signals.push_back(&s);
    }
    for (std::size_t i = 0; i < t.audio.size(); ++i) {
        const TimelineAudioCue& cue = t.audio[i];
        const std::string at = Index("/audio", i);
        if (cue.output) CheckOutput(*cue.output, t, check, at + "/output");
        check.RequireAtLeast(cue.start, 0, at + "/start");
        within(cue.start, at + "/start");
        check.RequireAtLeast(cue.volume, 0, at + "/volume");
        if (cue.clip.empty()) check.Fail(at + "/clip", "an audio cue needs a clip");
        // The error_code overload reports a file system error as "not a file" instead of throwing.
        // Without a content root the file is not looked for.
        std::error_code ec;
        if (!contentRoot.empty() && !std::filesystem::is_regular_file(contentRoot / cue.clip, ec))
            check.Fail(at + "/clip", "sound file not found: " + cue.clip);
        plan->audio.push_back(&cue);
    }
    // The stable sort keeps signals of equal time in file order.
    std::stable_sort(plan->signals.begin(), plan->signals.end(),
                     [](const TimelineSignal* a, const TimelineSignal* b) { return a->time < b->time; });
    std::stable_sort(
        plan->audio.begin(), plan->audio.end(),
        [](const TimelineAudioCue* a, const TimelineAudioCue* b) { return a->start < b->start; });
    plan->duration = fixed ? t.duration : end;
    return plan;
}

std::shared_ptr<const TimelinePlan> LoadTimelinePlan(std::string_view path) {
    auto asset = content::LoadAsset<Timeline>(path);
    return TimelineService::Of(*Engine::Current()).PlanOf(asset, ContentDisplayName(path));
}

}  // namespace nw::detail

namespace nw {

// Runs the whole check but returns just the asset. The service holds plans weakly, so this one is
// dropped unless something else holds it.
std::shared_ptr<const Timeline> LoadTimeline(std::string_view path) {
    return detail::LoadTimelinePlan(path)->source;
}

}  // namespace nw
