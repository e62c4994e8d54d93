#pragma once
// Plays one clip on its object, for one-off animations that need no state machine:
//
//   {"type": "AnimationPlayer", "clip": "animations/mixing.json", "playAutomatically": false}
//
// Play() starts the clip from time 0: the next step of the animation service applies its pose at 0
// and fires its events at 0, and the steps after advance it on scaled time times `speed`. A clip that
// does not loop stops in the step that reaches its end (its last pose and events included); a looping
// one plays until Stop(). Stop() leaves the pose where it is. Events reach the components of this
// object as an animator's do.
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/core/Component.h"

namespace nw {

namespace detail {
struct ClipAssetPlan;
}

class AnimationPlayer : public Component {
public:
    std::string clip;  // content path of an AnimationClip file, read when the player wakes
    bool playAutomatically = false;
    float speed = 1;  // negative counts as 0

    // Throws ContentError when the clip is not sound (the file is named "<code>").
    void SetClip(std::shared_ptr<const AnimationClip> asset);
    bool hasClip() const { return plan_ != nullptr; }

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    double time() const { return head_; }  // seconds since Play, looping clips unwrapped
    float length() const;                  // the clip's length; 0 without a clip

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One step of the animation service.
    void Advance(double deltaTime);

private:
    bool EnsurePlan();
    void SetPlan(std::shared_ptr<const detail::ClipAssetPlan> plan);
    bool FireEvents(double from, double to, bool includeFrom);

    std::shared_ptr<const detail::ClipAssetPlan> plan_;
    bool loadTried_ = false;
    bool playing_ = false;
    bool started_ = false;
    double head_ = 0;
    PoseTargets targets_;
    WarnOnce warned_;
};

}  // namespace nw
