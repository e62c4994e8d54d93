#pragma once
// Plays a timeline with its outputs bound to objects of the scene (a cutscene director):
//
//   {"type": "PlayableDirector", "timeline": "timelines/wake-up.json", "outputs": ["Player/CameraRig",
//   "Lamp"],
//    "playOnAwake": false, "wrapMode": "None", "onStopped": {"target": "Cutscene", "call": "Cutscene.End"}}
//
// Play() from stopped starts at `time` (0 unless set): the next step of the timeline service
// evaluates the tracks there and fires the signals at exactly that time; each later step advances the
// time by the frame's scaled delta, evaluates the tracks and fires the signals and audio cues the time
// passed, in time order. At the end: wrap None stops the director in the step that reaches the
// duration (after its last evaluation and signals); Hold stays playing at the end; Loop starts over,
// firing the signals of every lap. Stop() (and the end of a None timeline) applies the activation
// tracks' post-playback states, silences the audio cues, rewinds to 0 and then calls `stopped` and
// `onStopped`. Pause() keeps the time and the poses; Resume() (or Play()) carries on.
//
// SetBinding re-binds an output at run time (a cutscene animating the live player's camera rig): the
// next evaluation animates the new object and leaves the old one where it is. Unbound outputs are
// skipped. A disabled director (or one on an inactive object) does not advance.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ClipPlayback.h"
#include "engine/content/OperationRef.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/timeline/Timeline.h"

namespace nw {

namespace detail {
struct TimelinePlan;
}

NW_ENUM(DirectorWrapMode, None, Hold, Loop)

enum class PlayState { Stopped, Playing, Paused };

class PlayableDirector : public Component {
public:
    static constexpr int kMaxOutputs = 256;

    std::string timeline;                  // content path of the timeline, read when the director wakes
    std::vector<Ref<GameObject>> outputs;  // the object of each output of the timeline
    bool playOnAwake = false;
    DirectorWrapMode wrapMode = DirectorWrapMode::None;
    content::OperationRef onStopped;                 // called on the director's object when it stops
    std::function<void(PlayableDirector&)> stopped;  // likewise, for code

    // Throws ContentError when the timeline is not sound (the file is named "<code>"). Stops first.
    void SetTimeline(std::shared_ptr<const Timeline> asset);
    bool hasTimeline() const { return plan_ != nullptr; }
    const Timeline* playableAsset() const;

    void Play();
    void Stop();
    void Pause();
    void Resume();
    PlayState state() const { return state_; }
    bool isPlaying() const { return state_ == PlayState::Playing; }
    double time() const { return time_; }
    // Moves the play head (clamped to the timeline) without firing what lies between.
    void SetTime(double seconds);
    double duration() const;
    // Applies the tracks at the current time now, without signals.
    void Evaluate();

    // Binds output `index` to an object (nullptr unbinds); for a component, to its object.
    void SetBinding(int index, GameObject* object);
    void SetBinding(int index, Component& component);
    GameObject* GetBinding(int index) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One step of the timeline service.
    void Advance(double deltaTime);

private:
    bool EnsurePlan();
    void SetPlan(std::shared_ptr<const detail::TimelinePlan> plan);
    void EvaluateAt(double t);
    // Fires the audio cues and signals passed between `from` and `to`; false when a signal stopped,
    // paused, restarted or disabled the director.
    bool Fire(double from, double to, bool includeFrom);
    void Finish();

    std::shared_ptr<const detail::TimelinePlan> plan_;
    bool loadTried_ = false;
    PlayState state_ = PlayState::Stopped;
    bool started_ = false;   // the first step after Play has evaluated
    std::uint64_t run_ = 0;  // counts plays, so a signal that restarts the director is noticed
    double time_ = 0;
    std::vector<PoseTargets> trackTargets_;  // per animation track
    std::vector<std::int8_t> activeAtPlay_;  // per activation track: -1 unbound, else the flag
    WarnOnce warned_;
};

}  // namespace nw
