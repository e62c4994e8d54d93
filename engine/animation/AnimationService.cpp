/*
 * Holds the enabled animators and clip players and advances them in each update, animators first.
 * Removal blanks a slot and counts a gap instead of shifting the list, because handlers run in the
 * middle of a step; the gaps close once both loops are done. The same service hands out compiled
 * plans, remembered weakly by asset address, so a plan is shared while somebody holds it and can
 * go when nobody does.
 */
#include "engine/animation/AnimationService.h"

#include <algorithm>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/detail/AnimatorPlan.h"
#include "engine/core/Engine.h"

namespace nw {

namespace {

// A hit returns the plan as first compiled and ignores the file name passed in.
template <class Plan, class Asset, class Compile>
std::shared_ptr<const Plan> Cached(std::unordered_map<const void*, std::weak_ptr<const void>>& cache,
                                   const std::shared_ptr<const Asset>& asset, const std::string& file,
                                   Compile compile) {
    // A plan holds its asset, so a live entry's key cannot have been reused by another asset.
    if (auto it = cache.find(asset.get()); it != cache.end())
        if (auto plan = it->second.lock()) return std::static_pointer_cast<const Plan>(plan);
    // Compiling comes first: if it throws, the cache stays as it was.
    std::shared_ptr<const Plan> plan = compile(asset, file);
    // Each miss also clears out dead entries, so the map does not keep one for every asset ever
    // played.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    cache[asset.get()] = plan;
    return plan;
}

template <class T>
void Erase(std::vector<T*>& list, T* item, std::size_t& gaps) {
    auto it = std::find(list.begin(), list.end(), item);
    // An item that is not listed must not count, or the gaps would outnumber the null slots.
    if (it == list.end()) return;
    *it = nullptr;
    // Five slots with two gaps count as three animators until Compact runs.
    ++gaps;
}

}  // namespace

AnimationService::AnimationService(Engine& engine) : engine_(engine) {}

AnimationService& AnimationService::Of(Engine& engine) {
    if (auto* service = engine.GetService<AnimationService>()) return *service;
    return engine.AddService<AnimationService>(engine);
}

std::shared_ptr<const detail::AnimatorPlan> AnimationService::PlanOf(
    const std::shared_ptr<const AnimatorController>& asset, const std::string& file) {
    if (!asset) return detail::CompileAnimator(asset, file);  // reports the missing controller
    return Cached<detail::AnimatorPlan>(plans_, asset, file, &detail::CompileAnimator);
}

std::shared_ptr<const detail::ClipAssetPlan> AnimationService::PlanOf(
    const std::shared_ptr<const AnimationClip>& asset, const std::string& file) {
    if (!asset) return detail::CompileClipAsset(asset, file);
    return Cached<detail::ClipAssetPlan>(plans_, asset, file, &detail::CompileClipAsset);
}

// A component disabled and enabled again within one step no longer finds its blanked slot and goes
// to the end of the list.
void AnimationService::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}
void AnimationService::Remove(Animator& animator) { Erase(animators_, &animator, animatorGaps_); }
void AnimationService::Add(AnimationPlayer& player) {
    if (std::find(players_.begin(), players_.end(), &player) == players_.end()) players_.push_back(&player);
}
void AnimationService::Remove(AnimationPlayer& player) { Erase(players_, &player, playerGaps_); }

// Shifts the remaining slots, so it must not run while a loop is indexing the list.
template <class T>
void AnimationService::Compact(std::vector<T*>& list, std::size_t& gaps) {
    if (gaps == 0) return;
    std::erase(list, nullptr);
    gaps = 0;
}

void AnimationService::OnUpdate() {
    const double dt = engine_.clock.deltaTime;
    // By index: stepping may enable or disable others (events), which adds to or blanks the lists.
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    for (std::size_t i = 0; i < players_.size(); ++i)
        if (AnimationPlayer* p = players_[i]) p->Advance(dt);
    Compact(animators_, animatorGaps_);
    Compact(players_, playerGaps_);
}

}  // namespace nw
