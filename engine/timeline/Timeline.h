#pragma once
// A timeline: a cutscene's tracks over a duration, played by a PlayableDirector.
//
//   {"type": "Timeline", "duration": 4, "outputs": ["Camera Rig", "Lamp"],
//    "animation": [{"output": 0, "start": 0, "clip": {"length": 2, "curves": [...]}}],
//    "activation": [{"output": 1, "start": 1, "end": 3, "postPlayback": "Revert"}],
//    "signals": [{"time": 2, "call": "TimelineHelperController.EndEnding"},
//                {"time": 2.5, "output": 1, "signal": "Flicker"}],
//    "audio": [{"start": 0.5, "clip": "sounds/sting.json", "volume": 0.8}]}
//
// Outputs are named slots; the director binds each to an object of its scene. An animation track
// plays its clip on the bound object (curve paths from that object) from `start`, holding the last
// pose after a clip that does not loop. An activation track keeps its object active from `start` up
// to (not including) `end` and inactive at other times while the timeline plays (with several on one
// output, active while any of them is); `postPlayback` says what becomes of it when the director
// stops (applied in file order). A signal calls its operation on the bound object (or,
// without `output`, on the director's object), its parents, or else any active object with that
// component; or sends its signal name to that object's SignalReceiver. Audio cues are handed to the
// audio player the timeline service has (see TimelineAudio.h). The duration defaults to the end of
// the last track.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/content/OperationRef.h"
#include "engine/core/Enum.h"

namespace nw {

NW_ENUM(ActivationPostPlayback, LeaveAsIs, Active, Inactive, Revert)

struct TimelineAnimationTrack {
    int output = 0;
    float start = 0;
    AnimationClip clip;  // its events are not played: use signals
};

struct TimelineActivationTrack {
    int output = 0;
    float start = 0;
    float end = 0;
    ActivationPostPlayback postPlayback = ActivationPostPlayback::LeaveAsIs;
};

struct TimelineSignal {
    float time = 0;
    std::optional<int> output;
    content::OperationRef call;
    std::string signal;
};

struct TimelineAudioCue {
    float start = 0;
    std::string clip;  // content path of the sound
    std::optional<int> output;
    float volume = 1;
};

struct Timeline {
    float duration = 0;
    std::vector<std::string> outputs;
    std::vector<TimelineAnimationTrack> animation;
    std::vector<TimelineActivationTrack> activation;
    std::vector<TimelineSignal> signals;
    std::vector<TimelineAudioCue> audio;
};

// A timeline file of the current engine's library, checked: a fault is a ContentError naming the file
// and the JSON path of the value.
std::shared_ptr<const Timeline> LoadTimeline(std::string_view path);

}  // namespace nw
