#pragma once
// What the timeline service hands audio cues to. The audio service implements it and installs itself
// with TimelineService::SetAudioPlayer; without one, cues are skipped (reported once per timeline).
namespace nw {

class GameObject;
class PlayableDirector;
struct TimelineAudioCue;

class ITimelineAudio {
public:
    virtual ~ITimelineAudio() = default;
    // The director's play head reached the cue's start: play its clip at `source` (the cue's bound
    // output, else the director's object), `offset` seconds into the clip (above 0 when the frame
    // passed the start).
    virtual void PlayCue(const TimelineAudioCue& cue, GameObject& source, double offset,
                         PlayableDirector& director) = 0;
    // The director stopped: silence what it started.
    virtual void StopCues(PlayableDirector& director) = 0;
};

}  // namespace nw
