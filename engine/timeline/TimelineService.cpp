#include "engine/timeline/TimelineService.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/detail/TimelinePlan.h"

namespace nw {

TimelineService::TimelineService(Engine& engine) : engine_(engine) {}

TimelineService& TimelineService::Of(Engine& engine) {
    if (auto* service = engine.GetService<TimelineService>()) return *service;
    return engine.AddService<TimelineService>(engine);
}

std::shared_ptr<const detail::TimelinePlan> TimelineService::PlanOf(
    const std::shared_ptr<const Timeline>& asset, const std::string& file) {
    if (!asset) return detail::CompileTimeline(asset, file);  // reports the missing timeline
    // A plan holds its asset, so a live entry's key cannot have been reused by another asset.
    if (auto it = plans_.find(asset.get()); it != plans_.end())
        if (auto plan = it->second.lock()) return std::static_pointer_cast<const detail::TimelinePlan>(plan);
    auto plan = detail::CompileTimeline(asset, file);
    std::erase_if(plans_, [](const auto& entry) { return entry.second.expired(); });
    plans_[asset.get()] = plan;
    return plan;
}

void TimelineService::Add(PlayableDirector& director) {
    if (std::find(directors_.begin(), directors_.end(), &director) == directors_.end())
        directors_.push_back(&director);
}

void TimelineService::Remove(PlayableDirector& director) {
    auto it = std::find(directors_.begin(), directors_.end(), &director);
    if (it == directors_.end()) return;
    *it = nullptr;
    ++gaps_;
}

void TimelineService::OnUpdate() {
    const double dt = engine_.clock.deltaTime;
    // By index: a signal may enable or disable directors, which adds to or blanks the list.
    for (std::size_t i = 0; i < directors_.size(); ++i)
        if (PlayableDirector* d = directors_[i]) d->Advance(dt);
    if (gaps_ > 0) {
        std::erase(directors_, nullptr);
        gaps_ = 0;
    }
}

}  // namespace nw
