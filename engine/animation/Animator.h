#pragma once
// Plays an animator controller on its object: parameters, the current state and its clip, transitions.
//
//   {"type": "Animator", "controller": "animators/door.json", "speed": 1}
//
//   const int isClosed = Animator::StringToHash("Is Closed");   // once, at creation
//   doorAnimator->SetBool(isClosed, false);
//
// The animation service steps every active, enabled animator once a frame after the component
// updates, on scaled time times `speed` times the state's speed:
//   - the first step enters the entry state at time 0 (its pose, its events at time 0);
//   - later steps advance the state's clip, apply its pose and fire the events the play head passed;
//   - then at most one transition is taken (any-state transitions first, then the state's, in order):
//     the new state starts at time 0 in the same step, with its pose and its events at time 0.
// A trigger stays set until a transition that tests it is taken, which clears it. At speed 0 (or
// with the game paused) nothing moves and no transition is taken. A disabled animator keeps its
// state and parameters and carries on where it stopped when enabled again. Events call operations on
// the components of the animator's own object (or signal its SignalReceiver); one with no receiver
// is reported once.
//
// Parameters asked for by a name or id the controller does not have, or of another type, leave
// everything as it is and are reported once per animator.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/core/Component.h"

namespace nw {

namespace detail {
struct AnimatorPlan;
}

class Animator : public Component {
public:
    // Content path of the controller ("animators/door.json"), read when the animator wakes.
    std::string controller;

    // The id of a parameter name; the same for the same name in every run.
    static int StringToHash(std::string_view name);

    // Plays `asset` from its entry state, parameters at their defaults. Throws ContentError when the
    // controller is not sound (the file is named "<code>").
    void SetController(std::shared_ptr<const AnimatorController> asset);
    bool hasController() const { return plan_ != nullptr; }
    const AnimatorController* runtimeController() const;

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int id, float value) { SetFloat(id, value, {}); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
    float GetFloat(int id) const { return GetFloat(id, {}); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int id, bool value) { SetBool(id, value, {}); }
    // True for a bool that is set, or a trigger that is waiting.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
    bool GetBool(int id) const { return GetBool(id, {}); }
    void SetTrigger(std::string_view name) { SetFlag(StringToHash(name), true, name, true); }
    void SetTrigger(int id) { SetFlag(id, true, {}, true); }
    void ResetTrigger(std::string_view name) { SetFlag(StringToHash(name), false, name, true); }
    void ResetTrigger(int id) { SetFlag(id, false, {}, true); }

    // Playback speed; negative speeds count as 0 (clips do not play backwards).
    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value > 0 ? value : 0; }

    // Empty before the first step and without a controller.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view stateName) const;
    double currentStateTime() const { return head_; }  // clip seconds since the state began
    double currentNormalizedTime() const;              // that over the clip's length; grows past 1
    float currentClipLength() const;
    // The length of a clip of the controller, by the clip's name or by the name of a state that plays
    // it; 0 (and a warning) when there is none.
    float GetClipLength(std::string_view clipOrStateName) const;

    // Enters `stateName` at time 0 at the next step, whatever the transitions say.
    void Play(std::string_view stateName);
    // Finds the animated children again (after the object's hierarchy changed).
    void Rebind();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One step of the animation service.
    void Advance(double deltaTime);

private:
    void SetPlan(std::shared_ptr<const detail::AnimatorPlan> plan);
    bool EnsurePlan() const;
    int Lookup(int id, std::string_view name, bool flag, const char* what) const;
    void SetFloat(int id, float value, std::string_view name);
    float GetFloat(int id, std::string_view name) const;
    void SetBool(int id, bool value, std::string_view name) { SetFlag(id, value, name, false); }
    bool GetBool(int id, std::string_view name) const;
    void SetFlag(int id, bool value, std::string_view name, bool trigger);
    bool Enter(int state);
    bool FireEvents(double from, double to, bool includeFrom);
    int TakeTransition();
    const ClipPlan* CurrentClip() const;

    std::shared_ptr<const detail::AnimatorPlan> plan_;
    mutable bool loadTried_ = false;
    float speed_ = 1;
    int state_ = -1;
    int pendingState_ = -1;
    double head_ = 0;
    std::vector<float> floats_;
    std::vector<std::uint8_t> flags_;  // bools and triggers
    PoseTargets targets_;
    mutable WarnOnce warned_;
};

}  // namespace nw
