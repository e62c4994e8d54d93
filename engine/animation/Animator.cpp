/*
 * Runs a state machine over the clips of a checked controller. The plan gives each parameter an
 * index, and values set from code wait in two arrays under that index until a step reads them.
 * Advance enters a requested state or the entry state, or else moves the head of the current one,
 * applies pose and events, and then takes at most one transition. Play only records a request, so
 * states change inside a step. Handlers may disable, destroy or redirect the animator, so
 * FireEvents tells its callers whether they may go on.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/AnimationService.h"
#include "engine/animation/detail/AnimatorPlan.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"

namespace nw {

namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Callers that know only the hash leave the name empty, and the message then shows the number.
std::string NameOrId(std::string_view name, int id) {
    return name.empty() ? "with id " + std::to_string(id) : Quote(name);
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint32_t h = 2166136261u;
    // Unsigned, so that bytes above 127 hash the same whether or not plain char is signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Hashes from 2^31 up come out negative: the empty name gives 2166136261, which becomes
    // -2128831035. A negative id is therefore valid.
    return static_cast<int>(h);
}

const AnimatorController* Animator::runtimeController() const {
    return plan_ ? plan_->source.get() : nullptr;
}

// An unsound controller throws in PlanOf, before SetPlan has touched the running one.
void Animator::SetController(std::shared_ptr<const AnimatorController> asset) {
    SetPlan(AnimationService::Of(engine()).PlanOf(asset, "<code>"));
}

// Needs a non-null plan. State -1 makes the next Advance enter the entry state, and a Play request
// still waiting is dropped because its index belongs to the old plan.
void Animator::SetPlan(std::shared_ptr<const detail::AnimatorPlan> plan) {
    plan_ = std::move(plan);
    loadTried_ = true;
    state_ = -1;
    pendingState_ = -1;
    head_ = 0;
    floats_.clear();
    flags_.clear();
    // Both arrays get a slot for every parameter, whatever its type, so one index serves either;
    // triggers start lowered.
    for (const auto& p : plan_->parameters) {
        floats_.push_back(p.defaultFloat);
        flags_.push_back(p.type == AnimatorParameterType::Bool && p.defaultBool ? 1 : 0);
    }
    Rebind();
}

// Reads the file on first use, even from const getters, so parameters can be set before Awake. A
// failed read is not repeated until SetController supplies a plan.
bool Animator::EnsurePlan() const {
    if (plan_) return true;
    if (loadTried_ || controller.empty()) return false;
    loadTried_ = true;
    if (!content::HasLibrary()) {
        Log::Error(DebugName() + ": no content library to read " + Quote(controller) + " from");
        return false;
    }
    try {
        const_cast<Animator*>(this)->SetPlan(detail::LoadAnimatorPlan(controller));
    } catch (const content::ContentError& e) {
        Log::Error(DebugName() + ": " + e.what());
    }
    return plan_ != nullptr;
}

void Animator::Awake() { EnsurePlan(); }
void Animator::OnEnable() { AnimationService::Of(engine()).Add(*this); }
void Animator::OnDisable() {
    if (auto* service = engine().GetService<AnimationService>()) service->Remove(*this);
}

void Animator::Rebind() {
    if (plan_) targets_.Bind(plan_->paths, gameObject(), DebugName());
}

// ---------------------------------------------------------------------------------------------
// Parameters

int Animator::Lookup(int id, std::string_view name, bool flag, const char* what) const {
    if (!EnsurePlan()) {
        if (warned_.First(std::uint64_t{0})) Log::Warning(DebugName() + ": no animator controller");
        return -1;
    }
    const int index = plan_->FindParameter(id);
    // The low bit keeps these keys apart from the 0 used above: id 5 gives 11, and id 0 gives 1.
    // Missing and mistyped parameters share the key, so an id is reported once.
    const auto key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 1) | 1u;
    if (index < 0) {
        if (warned_.First(key))
            Log::Warning(DebugName() + ": " + plan_->file + " has no parameter " + NameOrId(name, id));
        return -1;
    }
    const AnimatorParameterType type = plan_->parameters[static_cast<std::size_t>(index)].type;
    // True on a mismatch: a Float asked for as a flag, or a Bool or Trigger asked for as a Float.
    // Bool and Trigger are told apart only in SetFlag.
    if ((type == AnimatorParameterType::Float) == flag) {
        if (warned_.First(key))
            Log::Warning(DebugName() + ": parameter " + Quote(plan_->ParameterName(index)) + " is a " +
                         std::string(EnumName(type)) + ", not " + what);
        return -1;
    }
    return index;
}

void Animator::SetFloat(int id, float value, std::string_view name) {
    const int i = Lookup(id, name, false, "a Float");
    if (i >= 0) floats_[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(int id, std::string_view name) const {
    const int i = Lookup(id, name, false, "a Float");
    return i >= 0 ? floats_[static_cast<std::size_t>(i)] : 0.0f;
}

// For a trigger this tells whether it is still raised, that is, not yet used up by a transition.
bool Animator::GetBool(int id, std::string_view name) const {
    const int i = Lookup(id, name, true, "a Bool or Trigger");
    return i >= 0 && flags_[static_cast<std::size_t>(i)] != 0;
}

// With trigger set, a false value lowers a raised trigger before any transition has taken it.
void Animator::SetFlag(int id, bool value, std::string_view name, bool trigger) {
    const int i = Lookup(id, name, true, trigger ? "a Trigger" : "a Bool");
    if (i < 0) return;
    const AnimatorParameterType type = plan_->parameters[static_cast<std::size_t>(i)].type;
    if ((type == AnimatorParameterType::Trigger) != trigger) {
        const auto key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 1) | 1u;
        if (warned_.First(key))
            Log::Warning(DebugName() + ": parameter " + Quote(plan_->ParameterName(i)) + " is a " +
                         std::string(EnumName(type)) + ", not " + (trigger ? "a Trigger" : "a Bool"));
        return;
    }
    flags_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// State

const ClipPlan* Animator::CurrentClip() const {
    // Null both before the first state is entered and in a state that plays nothing; callers must
    // allow for either.
    if (!plan_ || state_ < 0) return nullptr;
    const int clip = plan_->states[static_cast<std::size_t>(state_)].clip;
    return clip >= 0 ? &plan_->clips[static_cast<std::size_t>(clip)] : nullptr;
}

std::string_view Animator::currentStateName() const {
    return plan_ && state_ >= 0 ? std::string_view(plan_->StateName(state_)) : std::string_view();
}

bool Animator::IsInState(std::string_view stateName) const {
    return plan_ && state_ >= 0 && plan_->StateName(state_) == stateName;
}

double Animator::currentNormalizedTime() const {
    const ClipPlan* clip = CurrentClip();
    // A state without a clip counts as finished, so it reports 1; no state at all reports 0.
    return clip ? clip->NormalizedTime(head_) : (state_ >= 0 ? 1.0 : 0.0);
}

float Animator::currentClipLength() const {
    const ClipPlan* clip = CurrentClip();
    return clip ? static_cast<float>(clip->length) : 0.0f;
}

float Animator::GetClipLength(std::string_view clipOrStateName) const {
    if (!EnsurePlan()) return 0;
    // Clip names win: a state is looked up only when no clip has the name.
    int clip = plan_->FindClip(clipOrStateName);
    if (clip < 0)
        if (const int state = plan_->FindState(clipOrStateName); state >= 0) {
            clip = plan_->states[static_cast<std::size_t>(state)].clip;
            if (clip < 0) return 0;  // a state that plays nothing
        }
    if (clip >= 0) return static_cast<float>(plan_->clips[static_cast<std::size_t>(clip)].length);
    Log::Warning(DebugName() + ": " + plan_->file + " has no clip or state " + Quote(clipOrStateName));
    return 0;
}

// The request waits for the next Advance. A later call replaces it, while an unknown name leaves
// an earlier request standing.
void Animator::Play(std::string_view stateName) {
    if (!EnsurePlan()) return;
    const int state = plan_->FindState(stateName);
    if (state < 0) {
        Log::Warning(DebugName() + ": " + plan_->file + " has no state " + Quote(stateName));
        return;
    }
    pendingState_ = state;
}

// ---------------------------------------------------------------------------------------------
// Stepping

bool Animator::FireEvents(double from, double to, bool includeFrom) {
    const ClipPlan* clip = CurrentClip();
    if (!clip) return true;
    const Ref<Animator> self(this);
    // The copy keeps the events alive if a handler sets another controller, and the saved state
    // index shows whether the handler caused a move.
    const auto plan = plan_;
    const int state = state_;
    return ForEachEvent(*clip, from, to, includeFrom, [&](const AnimationEvent& event) {
        if (!DispatchAnimationEvent(event, gameObject()) && warned_.First(&event))
            Log::Warning(DebugName() + ": nothing on " + gameObject().name() + " receives the event " +
                         DescribeAnimationEvent(event) + " of " + plan->file);
        // An event may disable or destroy this animator, or move it to another state or controller.
        return self.Get() && isActiveAndEnabled() && plan_ == plan && state_ == state && pendingState_ < 0;
    });
}

// The state is set before its events fire, so handlers already see the new one. False means a
// handler interrupted and the caller must stop.
bool Animator::Enter(int state) {
    state_ = state;
    head_ = 0;
    const ClipPlan* clip = CurrentClip();
    if (!clip) return true;
    ApplyPose(*clip, 0, targets_);
    return FireEvents(0, 0, true);
}

int Animator::TakeTransition() {
    const auto& plan = *plan_;
    const ClipPlan* clip = CurrentClip();
    const double length = clip ? clip->length : 0;
    const auto passes = [&](const detail::AnimatorPlan::Transition& t) {
        // With a 2 second clip, exit time 0.75 passes from head 1.5 on. The head is not wrapped,
        // so in a looping clip 1.5 means halfway through the second round. Without a clip length,
        // exit times up to 1 pass at once and later ones never do.
        if (t.hasExitTime &&
            !(length > 0 ? head_ + kAnimationTimeTolerance >= t.exitTime * length : t.exitTime <= 1.0))
            return false;
        // All conditions must hold; a transition without any depends on its exit time alone.
        for (const auto& c : t.conditions) {
            const auto i = static_cast<std::size_t>(c.parameter);
            switch (c.mode) {
                case AnimatorConditionMode::If:
                    if (!flags_[i]) return false;
                    break;
                case AnimatorConditionMode::IfNot:
                    if (flags_[i]) return false;
                    break;
                case AnimatorConditionMode::Greater:
                    // Greater and Less are both strict, so a value equal to the threshold passes
                    // neither.
                    if (!(floats_[i] > c.threshold)) return false;
                    break;
                case AnimatorConditionMode::Less:
                    if (!(floats_[i] < c.threshold)) return false;
                    break;
            }
        }
        return true;
    };
    // Triggers are lowered only by the transition that is taken; one that fails its test leaves
    // them raised for others.
    const auto take = [&](const detail::AnimatorPlan::Transition& t) {
        for (const auto& c : t.conditions)
            if (plan.parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                flags_[static_cast<std::size_t>(c.parameter)] = 0;
        return t.to;
    };
    // These come before the state's own transitions. Skipping the current state as target keeps a
    // lasting condition from restarting it every step; a state's own list may still lead back to
    // itself.
    for (const auto& t : plan.anyState)
        if (t.to != state_ && passes(t)) return take(t);
    for (const auto& t : plan.states[static_cast<std::size_t>(state_)].transitions)
        if (passes(t)) return take(t);
    return -1;
}

void Animator::Advance(double deltaTime) {
    if (!EnsurePlan()) return;
    const double dt = deltaTime * speed_;
    if (pendingState_ >= 0) {
        const int state = pendingState_;
        // Cleared before entering, because FireEvents stops on a pending request and a Play made
        // by a handler has to survive this call.
        pendingState_ = -1;
        if (!Enter(state)) return;
    } else if (state_ < 0) {
        if (!Enter(plan_->entry)) return;
    } else {
        // At zero delta the head, pose, events and transitions all stand still, though a requested
        // or first state is still entered above.
        if (dt <= 0) return;
        const auto& state = plan_->states[static_cast<std::size_t>(state_)];
        double stateSpeed = state.speed;
        if (state.speedParameter >= 0) stateSpeed *= floats_[static_cast<std::size_t>(state.speedParameter)];
        const double from = head_;
        // A delta of 0.02 at state speed 2 with a speed parameter of 1.5 moves the head by 0.06. A
        // negative product holds it in place, but transitions are still tested.
        head_ += dt * std::max(0.0, stateSpeed);
        if (const ClipPlan* clip = CurrentClip()) {
            ApplyPose(*clip, head_, targets_);
            // The animator may be gone after a false result, so no member may be touched.
            if (!FireEvents(from, head_, false)) return;
        }
    }
    if (dt <= 0) return;
    // One transition at most per step. The new state starts at 0, and time past the exit point is
    // not carried over.
    if (const int next = TakeTransition(); next >= 0) Enter(next);
}

}  // namespace nw
