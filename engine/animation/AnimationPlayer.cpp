/*
 * Plays a single clip by moving a time head and applying the clip's pose and events there. The
 * plan is set from code or read from the content path on first need, and while enabled the player
 * is listed with the animation service, which calls Advance. Play only resets the state; the next
 * Advance does the work. Event handlers can change or destroy the player, so a step ends as soon
 * as FireEvents returns false.
 */
#include "engine/animation/AnimationPlayer.h"

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/AnimationService.h"
#include "engine/animation/detail/AnimatorPlan.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"

namespace nw {

void AnimationPlayer::SetClip(std::shared_ptr<const AnimationClip> asset) {
    SetPlan(AnimationService::Of(engine()).PlanOf(asset, "<code>"));
}

// Needs a non-null plan; playback stops, since the head and the bound targets belonged to the old
// clip.
void AnimationPlayer::SetPlan(std::shared_ptr<const detail::ClipAssetPlan> plan) {
    plan_ = std::move(plan);
    loadTried_ = true;
    playing_ = false;
    started_ = false;
    head_ = 0;
    targets_.Bind(plan_->paths, gameObject(), DebugName());
}

// Tries the file once, so a bad path is logged a single time however often it is asked for; an
// empty path does not use up the try.
bool AnimationPlayer::EnsurePlan() {
    if (plan_) return true;
    if (loadTried_ || clip.empty()) return false;
    loadTried_ = true;
    if (!content::HasLibrary()) {
        Log::Error(DebugName() + ": no content library to read \"" + clip + "\" from");
        return false;
    }
    try {
        SetPlan(detail::LoadClipPlan(clip));
    } catch (const content::ContentError& e) {
        Log::Error(DebugName() + ": " + e.what());
    }
    return plan_ != nullptr;
}

void AnimationPlayer::Awake() {
    if (EnsurePlan() && playAutomatically) Play();
}
void AnimationPlayer::OnEnable() { AnimationService::Of(engine()).Add(*this); }
void AnimationPlayer::OnDisable() {
    if (auto* service = engine().GetService<AnimationService>()) service->Remove(*this);
}

float AnimationPlayer::length() const {
    if (!plan_) const_cast<AnimationPlayer*>(this)->EnsurePlan();  // asked before it woke
    return plan_ ? static_cast<float>(plan_->plan.length) : 0.0f;
}

void AnimationPlayer::Play() {
    if (!EnsurePlan()) {
        Log::Warning(DebugName() + ": no clip to play");
        return;
    }
    playing_ = true;
    started_ = false;
    head_ = 0;
}

void AnimationPlayer::Stop() {
    playing_ = false;
    started_ = false;
    head_ = 0;
}

bool AnimationPlayer::FireEvents(double from, double to, bool includeFrom) {
    const Ref<AnimationPlayer> self(this);
    // This copy keeps the event list alive if a handler swaps the clip.
    const auto plan = plan_;
    return ForEachEvent(plan->plan, from, to, includeFrom, [&](const AnimationEvent& event) {
        if (!DispatchAnimationEvent(event, gameObject()) && warned_.First(&event))
            Log::Warning(DebugName() + ": nothing on " + gameObject().name() + " receives the event " +
                         DescribeAnimationEvent(event));
        // An event may stop, restart, disable or destroy this player.
        return self.Get() && isActiveAndEnabled() && plan_ == plan && playing_ && started_;
    });
}

void AnimationPlayer::Advance(double deltaTime) {
    if (!playing_ || !plan_) return;
    const ClipPlan& clipPlan = plan_->plan;
    if (!started_) {
        started_ = true;
        ApplyPose(clipPlan, 0, targets_);
        if (!FireEvents(0, 0, true)) return;
    } else {
        const double dt = deltaTime * std::max(0.0f, speed);
        if (dt <= 0) return;
        const double from = head_;
        head_ += dt;
        ApplyPose(clipPlan, head_, targets_);
        // The start is left out, as the step before already covered events lying exactly on it.
        if (!FireEvents(from, head_, false)) return;
    }
    // Summed deltas can end a hair short of the length, hence the tolerance. Coming after the
    // events lets those at the end fire, and a restart made by one of them has already returned
    // above.
    if (!clipPlan.loop && head_ + kAnimationTimeTolerance >= clipPlan.length) {
        head_ = clipPlan.length;
        playing_ = false;
        started_ = false;
    }
}

}  // namespace nw
