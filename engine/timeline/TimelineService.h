#pragma once
// Steps the playing directors of one engine in the update phase, after the animators (so a timeline's
// poses win over an animator's on the objects both move), on the frame's scaled delta. Keeps the
// checked form of each timeline shared by all directors that play it, and the audio player cues go to.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/ServiceOrder.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/TimelineAudio.h"

namespace nw {

class Engine;
class PlayableDirector;

namespace detail {
struct TimelinePlan;
}

class TimelineService final : public EngineService {
public:
    explicit TimelineService(Engine& engine);
    // The service app/EngineSetup composed. An engine built bare (unit tests) gets one on first use: a
    // convenience, since its place in the frame comes from ServiceOrder.h.
    static TimelineService& Of(Engine& engine);

    int order() const override { return service_order::kTimeline; }
    void OnUpdate() override;

    // The checked form of a timeline; throws ContentError naming `file` on a fault.
    std::shared_ptr<const detail::TimelinePlan> PlanOf(const std::shared_ptr<const Timeline>& asset,
                                                       const std::string& file);

    // Not owned; the player removes itself (nullptr) before it goes.
    void SetAudioPlayer(ITimelineAudio* player) { audio_ = player; }
    ITimelineAudio* audioPlayer() const { return audio_; }

    void Add(PlayableDirector& director);
    void Remove(PlayableDirector& director);

private:
    Engine& engine_;
    std::vector<PlayableDirector*> directors_;
    std::size_t gaps_ = 0;
    ITimelineAudio* audio_ = nullptr;
    std::unordered_map<const void*, std::weak_ptr<const void>> plans_;
};

}  // namespace nw
