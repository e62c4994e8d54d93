#pragma once
// A timeline checked and sorted for playing, shared by every director that plays it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/ClipPlayback.h"
#include "engine/timeline/Timeline.h"

namespace nw::detail {

struct TimelinePlan {
    struct AnimationTrack {
        int output = 0;
        double start = 0;
        PathTable paths;
        ClipPlan clip;
    };

    std::shared_ptr<const Timeline> source;
    std::string file;  // as errors name it
    double duration = 0;
    std::vector<AnimationTrack> animation;
    std::vector<const TimelineSignal*> signals;  // by time, file order among equal times
    std::vector<const TimelineAudioCue*> audio;  // by start
};

// Checks the timeline; a fault is a ContentError naming `file` and the value's JSON path. With a
// content root, audio cues must name files that exist in it.
std::shared_ptr<const TimelinePlan> CompileTimeline(std::shared_ptr<const Timeline> timeline,
                                                    const std::string& file,
                                                    const std::filesystem::path& contentRoot = {});

std::shared_ptr<const TimelinePlan> LoadTimelinePlan(std::string_view path);

}  // namespace nw::detail
