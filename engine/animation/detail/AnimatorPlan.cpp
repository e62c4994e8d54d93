/*
 * Turns a controller, or a clip of its own, into a plan in which names have become indices, and
 * stops at the first fault with its JSON path. Parameters are compiled first, then clips, then
 * states, because states look up both; transitions come last and the entry state after them. The
 * plan's lists keep the order of the source's lists, so one index serves both, and the plan holds
 * the source alive because names are still read from it. The code relies on Fail not returning:
 * indices are used right after the check that they are not negative.
 */
#include "engine/animation/detail/AnimatorPlan.h"

#include "engine/animation/Animator.h"

namespace nw::detail {

namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }
// Adds a list position to a JSON pointer: "/states" and 2 give "/states/2".
std::string Index(const std::string& pointer, std::size_t i) { return pointer + "/" + std::to_string(i); }

// A trigger can be tested only for being set: IfNot is refused for it, though a Bool takes both.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Trigger:
            return mode == AnimatorConditionMode::If;
    }
    // Reached only by a value outside the enum, which then fits no mode.
    return false;
}

// Wording for the error message; keep it in step with ModeFits.
const char* ModesOf(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Greater or Less";
        case AnimatorParameterType::Bool:
            return "If or IfNot";
        case AnimatorParameterType::Trigger:
            return "If";
    }
    return "";
}

// Needs the parameters already in `plan`; target states are looked up in the source, where they
// all stand from the start. `at` is the transition's own JSON pointer, such as
// "/states/0/transitions/1".
AnimatorPlan::Transition CompileTransition(const AnimatorTransition& t, const AnimatorPlan& plan,
                                           const AssetChecker& check, const std::string& at) {
    AnimatorPlan::Transition out;
    out.to = plan.FindState(t.to);
    if (out.to < 0) check.Fail(at + "/to", "no state " + Quote(t.to) + " in this controller");
    // An exit time of 0 is not the same as none, hence the separate flag.
    if (t.exitTime) {
        check.RequireAtLeast(*t.exitTime, 0, at + "/exitTime");
        out.hasExitTime = true;
        out.exitTime = *t.exitTime;
    }
    for (std::size_t k = 0; k < t.conditions.size(); ++k) {
        const AnimatorCondition& c = t.conditions[k];
        const std::string cat = Index(at + "/conditions", k);
        // The lookup is by hash, so an undeclared name could land on a declared parameter with the
        // same id. Comparing the names as well turns that into an error instead of a test of the
        // wrong parameter.
        const int parameter = plan.FindParameter(Animator::StringToHash(c.parameter));
        if (parameter < 0 || plan.ParameterName(parameter) != c.parameter)
            check.Fail(cat + "/parameter", "no parameter " + Quote(c.parameter) + " in this controller");
        const AnimatorParameterType type = plan.parameters[static_cast<std::size_t>(parameter)].type;
        if (!ModeFits(type, c.mode))
            check.Fail(cat + "/mode", "a " + std::string(EnumName(type)) + " parameter is tested with " +
                                          ModesOf(type) + ", not " + std::string(EnumName(c.mode)));
        // Checked whatever the mode is, so no NaN or infinity gets into a plan.
        if (!std::isfinite(c.threshold)) check.Fail(cat + "/threshold", "the number is out of range");
        out.conditions.push_back({parameter, c.mode, c.threshold});
    }
    return out;
}

}  // namespace

// Searches the compiled parameters, so while they are being filled it sees only the earlier ones;
// the duplicate check in CompileAnimator depends on that.
int AnimatorPlan::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

// Searches the source's states rather than the compiled ones, so it works before `states` is
// filled. The first match wins.
int AnimatorPlan::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < source->states.size(); ++i)
        if (source->states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorPlan::FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < source->clips.size(); ++i)
        if (source->clips[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns a plan only when the whole controller has passed; a null controller is a fault with an
// empty pointer.
std::shared_ptr<const AnimatorPlan> CompileAnimator(std::shared_ptr<const AnimatorController> controller,
                                                    const std::string& file) {
    const AssetChecker check(file);
    if (!controller) check.Fail("", "no animator controller");
    auto plan = std::make_shared<AnimatorPlan>();
    plan->source = controller;
    plan->file = file;
    const AnimatorController& c = *controller;

    for (std::size_t i = 0; i < c.parameters.size(); ++i) {
        const AnimatorParameter& p = c.parameters[i];
        const std::string at = Index("/parameters", i);
        if (p.name.empty()) check.Fail(at + "/name", "a parameter needs a name");
        const int id = Animator::StringToHash(p.name);
        // Two different names with one id are refused too, since a lookup by id could reach only
        // the first of them.
        if (const int other = plan->FindParameter(id); other >= 0)
            check.Fail(at + "/name", plan->ParameterName(other) == p.name
                                         ? "parameter " + Quote(p.name) + " is declared twice"
                                         : "parameter " + Quote(p.name) + " has the same id as " +
                                               Quote(plan->ParameterName(other)) + "; rename one");
        if (!std::isfinite(p.defaultFloat)) check.Fail(at + "/defaultFloat", "the number is out of range");
        plan->parameters.push_back({id, p.kind, p.defaultFloat, p.defaultBool});
    }
    for (std::size_t i = 0; i < c.clips.size(); ++i) {
        const std::string at = Index("/clips", i);
        if (c.clips[i].name.empty()) check.Fail(at + "/name", "a clip of a controller needs a name");
        // FindClip gives the first clip of that name, so a later one of the same name finds a
        // smaller index than its own: with Idle, Walk, Idle, the clip at 2 gets 0 and fails.
        // States are checked the same way below.
        if (plan->FindClip(c.clips[i].name) != static_cast<int>(i))
            check.Fail(at + "/name", "clip " + Quote(c.clips[i].name) + " is declared twice");
        // All clips of the controller are compiled against one path table, the plan's.
        plan->clips.push_back(CompileClip(c.clips[i], plan->paths, check, at));
    }
    if (c.states.empty()) check.Fail("/states", "an animator controller needs at least one state");
    for (std::size_t i = 0; i < c.states.size(); ++i) {
        const AnimatorState& s = c.states[i];
        const std::string at = Index("/states", i);
        if (s.name.empty()) check.Fail(at + "/name", "a state needs a name");
        if (plan->FindState(s.name) != static_cast<int>(i))
            check.Fail(at + "/name", "state " + Quote(s.name) + " is declared twice");
        AnimatorPlan::State state;
        // A state without a clip is allowed and keeps the index -1.
        if (!s.clip.empty()) {
            state.clip = plan->FindClip(s.clip);
            if (state.clip < 0) check.Fail(at + "/clip", "no clip " + Quote(s.clip) + " in this controller");
        }
        check.RequireAtLeast(s.speed, 0, at + "/speed");
        state.speed = s.speed;
        if (!s.speedParameter.empty()) {
            state.speedParameter = plan->FindParameter(Animator::StringToHash(s.speedParameter));
            // The order of the tests matters: a negative index must be caught before it is used to
            // read the name and the type.
            if (state.speedParameter < 0 || plan->ParameterName(state.speedParameter) != s.speedParameter ||
                plan->parameters[static_cast<std::size_t>(state.speedParameter)].type !=
                    AnimatorParameterType::Float)
                check.Fail(at + "/speedParameter", "no Float parameter " + Quote(s.speedParameter));
        }
        // One entry for each source state, its transitions still empty; the loop below fills them
        // by the same index.
        plan->states.push_back(std::move(state));
    }
    // Transitions name states, so they are read once every state is known.
    for (std::size_t i = 0; i < c.states.size(); ++i)
        for (std::size_t j = 0; j < c.states[i].transitions.size(); ++j)
            plan->states[i].transitions.push_back(CompileTransition(
                c.states[i].transitions[j], *plan, check, Index(Index("/states", i) + "/transitions", j)));
    for (std::size_t j = 0; j < c.anyState.size(); ++j)
        plan->anyState.push_back(CompileTransition(c.anyState[j], *plan, check, Index("/anyState", j)));
    // With no entry named, the plan keeps 0, the first state, which exists because an empty state
    // list was refused above.
    if (!c.entry.empty()) {
        plan->entry = plan->FindState(c.entry);
        if (plan->entry < 0) check.Fail("/entry", "no state " + Quote(c.entry) + " in this controller");
    }
    return plan;
}

std::shared_ptr<const ClipAssetPlan> CompileClipAsset(std::shared_ptr<const AnimationClip> clip,
                                                      const std::string& file) {
    const AssetChecker check(file);
    if (!clip) check.Fail("", "no animation clip");
    auto plan = std::make_shared<ClipAssetPlan>();
    plan->source = clip;
    // The pointer prefix is empty because the clip is the whole file; the third clip of a
    // controller gets "/clips/2" instead.
    plan->plan = CompileClip(*clip, plan->paths, check, "");
    return plan;
}

}  // namespace nw::detail
