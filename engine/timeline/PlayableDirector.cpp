/*
 * Moves a play head along a compiled timeline plan, puts its poses and active flags on the bound
 * objects and hands out the cues and signals it passes. Play only marks a fresh run; the next
 * Advance from the timeline service does the first evaluation. Advance runs EvaluateAt before
 * Fire, so signal handlers see the scene at the new time. SetPlan alone replaces plan_, because it
 * also sizes the per-track vectors indexed beside it. Handlers may stop, restart or destroy the
 * director, which Fire reports by returning false.
 */
#include "engine/timeline/PlayableDirector.h"

#include <cmath>

#include "engine/animation/SignalReceiver.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/timeline/TimelineService.h"
#include "engine/timeline/detail/TimelinePlan.h"

namespace nw {

namespace {

constexpr double kEps = kAnimationTimeTolerance;

// Trims the six decimals of to_string: 2.5 gives "2.5 s" and 10 gives "10 s", as the decimal point
// stops the loop before the zero of 10.
std::string Seconds(double t) {
    std::string s = std::to_string(t);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s + " s";
}

}  // namespace

const Timeline* PlayableDirector::playableAsset() const { return plan_ ? plan_->source.get() : nullptr; }

void PlayableDirector::SetTimeline(std::shared_ptr<const Timeline> asset) {
    // Fetched before Stop: a bad asset throws here and leaves the current timeline running, and
    // Stop still works on the old plan.
    auto plan = TimelineService::Of(engine()).PlanOf(asset, "<code>");
    Stop();
    SetPlan(std::move(plan));
}

void PlayableDirector::SetPlan(std::shared_ptr<const detail::TimelinePlan> plan) {
    plan_ = std::move(plan);
    loadTried_ = true;
    time_ = 0;
    started_ = false;
    trackTargets_.assign(plan_->animation.size(), PoseTargets());
    activeAtPlay_.assign(plan_->source->activation.size(), -1);
}

// A path is tried once: after a failed load, loadTried_ makes later calls return false without
// logging again. An empty path does not count as a try, so one set later still loads.
bool PlayableDirector::EnsurePlan() {
    if (plan_) return true;
    if (loadTried_ || timeline.empty()) return false;
    loadTried_ = true;
    if (!content::HasLibrary()) {
        Log::Error(DebugName() + ": no content library to read \"" + timeline + "\" from");
        return false;
    }
    try {
        SetPlan(detail::LoadTimelinePlan(timeline));
    } catch (const content::ContentError& e) {
        Log::Error(DebugName() + ": " + e.what());
    }
    return plan_ != nullptr;
}

void PlayableDirector::Awake() {
    if (EnsurePlan() && playOnAwake) Play();
}
void PlayableDirector::OnEnable() { TimelineService::Of(engine()).Add(*this); }
void PlayableDirector::OnDisable() {
    if (auto* service = engine().GetService<TimelineService>()) service->Remove(*this);
}

double PlayableDirector::duration() const {
    if (!plan_) const_cast<PlayableDirector*>(this)->EnsurePlan();  // asked before it woke
    return plan_ ? plan_->duration : 0.0;
}

// ---------------------------------------------------------------------------------------------
// Control

void PlayableDirector::Play() {
    if (!EnsurePlan()) {
        Log::Warning(DebugName() + ": no timeline to play");
        return;
    }
    if (state_ == PlayState::Playing) return;
    if (state_ == PlayState::Paused) {
        state_ = PlayState::Playing;
        return;
    }
    const auto& activation = plan_->source->activation;
    for (std::size_t i = 0; i < activation.size(); ++i) {
        const GameObject* go = GetBinding(activation[i].output);
        activeAtPlay_[i] = go ? static_cast<std::int8_t>(go->activeSelf()) : std::int8_t{-1};
    }
    state_ = PlayState::Playing;
    started_ = false;
    ++run_;
}

void PlayableDirector::Stop() {
    if (state_ == PlayState::Stopped) return;
    // Set before any object or callback is touched, so a Stop called from one of them returns at
    // once.
    state_ = PlayState::Stopped;
    started_ = false;
    const auto& activation = plan_->source->activation;
    for (std::size_t i = 0; i < activation.size(); ++i) {
        GameObject* go = GetBinding(activation[i].output);
        if (!go) continue;
        switch (activation[i].postPlayback) {
            case ActivationPostPlayback::LeaveAsIs:
                break;
            case ActivationPostPlayback::Active:
                go->SetActive(true);
                break;
            case ActivationPostPlayback::Inactive:
                go->SetActive(false);
                break;
            case ActivationPostPlayback::Revert:
                if (activeAtPlay_[i] >= 0) go->SetActive(activeAtPlay_[i] != 0);
                break;
        }
    }
    if (auto* service = engine().GetService<TimelineService>())
        if (ITimelineAudio* audio = service->audioPlayer()) audio->StopCues(*this);
    // Rewound before the callbacks, so one that calls SetTime and Play starts from the time it
    // chose.
    time_ = 0;
    const Ref<PlayableDirector> self(this);
    if (stopped) {
        const auto callback = stopped;  // it may replace itself
        callback(*this);
    }
    // The callback may have destroyed the director, so self is checked before the member onStopped
    // is read.
    if (self.Get() && onStopped.valid()) onStopped.Invoke(gameObject());
}

void PlayableDirector::Pause() {
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void PlayableDirector::Resume() {
    if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void PlayableDirector::SetTime(double seconds) {
    // Asked before time_ is written, since it may load the plan and SetPlan resets time_ to 0.
    // With a duration of 4, 9 becomes 4, and both -1 and NaN become 0.
    const double end = duration();
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, end) : 0.0;
}

void PlayableDirector::Evaluate() {
    if (EnsurePlan()) EvaluateAt(time_);
}

void PlayableDirector::SetBinding(int index, GameObject* object) {
    if (index < 0 || index >= kMaxOutputs) {
        Log::Warning(DebugName() + ": no output " + std::to_string(index) + " to bind");
        return;
    }
    if (static_cast<std::size_t>(index) >= outputs.size())
        outputs.resize(static_cast<std::size_t>(index) + 1);
    outputs[static_cast<std::size_t>(index)] = Ref<GameObject>(object);
}

void PlayableDirector::SetBinding(int index, Component& component) {
    SetBinding(index, &component.gameObject());
}

GameObject* PlayableDirector::GetBinding(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= outputs.size()) return nullptr;
    return outputs[static_cast<std::size_t>(index)].Get();
}

// ---------------------------------------------------------------------------------------------
// Playing

void PlayableDirector::EvaluateAt(double t) {
    // An output with several activation clips is active while any of them is.
    const auto& activation = plan_->source->activation;
    for (std::size_t i = 0; i < activation.size(); ++i) {
        const int output = activation[i].output;
        bool seen = false;
        // The first track of an output decides for all of them. With clips 0 to 1 and 2 to 3 on
        // one output, t = 2.5 is active through the second; judging each track alone would switch
        // the object off and on again.
        for (std::size_t j = 0; j < i && !seen; ++j) seen = activation[j].output == output;
        GameObject* go = seen ? nullptr : GetBinding(output);
        if (!go) continue;
        bool active = false;
        // kEps shifts both edges: a time just short of start counts as inside, one just short of
        // end as outside.
        for (std::size_t j = i; j < activation.size() && !active; ++j)
            active = activation[j].output == output && t >= activation[j].start - kEps &&
                     t < activation[j].end - kEps;
        if (go->activeSelf() != active) go->SetActive(active);
    }
    for (std::size_t i = 0; i < plan_->animation.size(); ++i) {
        const auto& track = plan_->animation[i];
        GameObject* go = GetBinding(track.output);
        if (!go) continue;
        if (!trackTargets_[i].boundTo(go)) trackTargets_[i].Bind(track.paths, *go, DebugName());
        // Before its start a track leaves the object as it is. The tolerance can make the clip
        // time below slightly negative, by at most kEps.
        if (t + kEps < track.start) continue;
        ApplyPose(track.clip, t - track.start, trackTargets_[i]);
    }
}

bool PlayableDirector::Fire(double from, double to, bool includeFrom) {
    // The copy keeps the plan and the items being walked alive when a signal calls SetTimeline.
    const auto plan = plan_;
    const Ref<PlayableDirector> self(this);
    const std::uint64_t run = run_;
    const auto stillPlaying = [&] {
        // self comes first because the other checks read members. run_ catches a handler that
        // calls Stop and then Play, after which the state is Playing again.
        return self.Get() && isActiveAndEnabled() && plan_ == plan && state_ == PlayState::Playing &&
               run_ == run;
    };
    const double lap = wrapMode == DirectorWrapMode::Loop ? plan->duration : 0.0;
    const auto receiverOf = [&](const std::optional<int>& output, const void* item) -> GameObject* {
        GameObject* where = output ? GetBinding(*output) : &gameObject();
        if (!where && warned_.First(item))
            Log::Warning(DebugName() + ": output " + std::to_string(*output) + " (" +
                         plan->source->outputs[static_cast<std::size_t>(*output)] + ") of " + plan->file +
                         " is not bound");
        return where;
    };

    if (!plan->audio.empty()) {
        ITimelineAudio* audio = nullptr;
        if (auto* service = engine().GetService<TimelineService>()) audio = service->audioPlayer();
        if (!audio) {
            bool passed = false;
            // Walked only to learn whether a cue was passed: returning false ends the walk at the
            // first one, and the warning comes once per plan.
            ForEachPassed(
                plan->audio, [](const TimelineAudioCue& c) { return static_cast<double>(c.start); }, from, to,
                includeFrom, lap,
                [&](const TimelineAudioCue&) {
                    passed = true;
                    return false;
                });
            if (passed && warned_.First(plan.get()))
                Log::Warning(DebugName() + ": no audio player for the audio cues of " + plan->file);
        } else {
            const double now = lap > 0 ? std::fmod(to, lap) : to;
            ForEachPassed(
                plan->audio, [](const TimelineAudioCue& c) { return static_cast<double>(c.start); }, from, to,
                includeFrom, lap,
                [&](const TimelineAudioCue& cue) {
                    if (GameObject* where = receiverOf(cue.output, &cue)) {
                        double offset = now - cue.start;
                        // With a lap of 4, a cue at 3.9 and a step from 3.8 to 4.1, now is 0.1 and
                        // the offset -3.8; adding the lap gives the 0.2 s by which the cue is
                        // late.
                        if (offset < 0 && lap > 0) offset += lap;  // started late in the last lap
                        audio->PlayCue(cue, *where, std::max(0.0, offset), *this);
                    }
                    return stillPlaying();
                });
            if (!stillPlaying()) return false;
        }
    }

    ForEachPassed(
        plan->signals, [](const TimelineSignal& s) { return static_cast<double>(s.time); }, from, to,
        includeFrom, lap,
        [&](const TimelineSignal& s) {
            if (GameObject* where = receiverOf(s.output, &s)) {
                if (s.call.valid()) {
                    s.call.Invoke(*where);  // reports a missing receiver itself
                } else {
                    auto* receiver = where->GetComponent<SignalReceiver>();
                    // stillPlaying is asked before the member warned_ is used, because Receive may
                    // have run code that destroyed the director.
                    if (!(receiver && receiver->Receive(s.signal)) && stillPlaying() && warned_.First(&s))
                        Log::Warning(DebugName() + ": nothing on " + where->name() +
                                     " receives the signal \"" + s.signal + "\" at " + Seconds(s.time) +
                                     " of " + plan->file);
                }
            }
            return stillPlaying();
        });
    return stillPlaying();
}

void PlayableDirector::Finish() {
    // Hold stays Playing, so later steps clamp to the end again. Loop with a zero duration gets
    // here too, and stops like None.
    if (wrapMode == DirectorWrapMode::Hold) {
        time_ = plan_->duration;
        return;
    }
    Stop();
}

void PlayableDirector::Advance(double deltaTime) {
    if (state_ != PlayState::Playing || !plan_) return;
    const double end = plan_->duration;
    const bool loop = wrapMode == DirectorWrapMode::Loop && end > 0;
    // The first step ignores deltaTime and includes its own start, so a signal at exactly time_
    // fires. A start at the end finishes at once unless looping.
    if (!started_) {
        started_ = true;
        EvaluateAt(time_);
        if (!Fire(time_, time_, true)) return;
        if (!loop && time_ + kEps >= end) Finish();
        return;
    }
    if (deltaTime <= 0) return;
    const double from = time_;
    if (loop) {
        const double to = from + deltaTime;
        // Only time_ is wrapped; Fire needs the unwrapped end to see the lap change. With a
        // duration of 4, from 3.5 and a delta of 1, time_ becomes 0.5 and Fire gets 3.5 to 4.5.
        time_ = std::fmod(to, end);
        EvaluateAt(time_);
        Fire(from, to, false);
        return;
    }
    const double to = std::min(from + deltaTime, end);
    time_ = to;
    EvaluateAt(to);
    // False also covers a signal that restarted the director; going on to Finish would stop the
    // new run.
    if (!Fire(from, to, false)) return;
    if (to + kEps >= end) Finish();
}

}  // namespace nw
