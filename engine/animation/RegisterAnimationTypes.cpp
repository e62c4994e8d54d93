/*
 * Tells the content system which named fields, properties and operations the animation data and
 * components have, then adds two checks for asset files. The records go from the innermost
 * outwards: keys make curves, curves and events make clips, and conditions make transitions, then
 * states, then the controller. The components after them take these as assets or as plain fields.
 * Each check has a file read as one of the records and compiles it into the plan used for playing,
 * for the sake of the faults this brings out.
 */
#include "engine/animation/RegisterAnimationTypes.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AssetFiles.h"
#include "engine/animation/BoneAttachment.h"
#include "engine/animation/SignalReceiver.h"
#include "engine/animation/detail/AnimatorPlan.h"
#include "engine/content/ContentCheck.h"

namespace nw {

// The strings are the names content uses, each tied here to a C++ member. Renaming a member leaves
// content readable; changing a string makes files that use the old name stop matching.
void RegisterAnimationTypes(content::TypeRegistry& types) {
    types.Record<AnimationKey>("AnimationKey")
        .Field("time", &AnimationKey::time)
        .Field("value", &AnimationKey::value)
        .Field("active", &AnimationKey::active);
    types.Record<AnimationCurve>("AnimationCurve")
        .Field("path", &AnimationCurve::path)
        .Field("property", &AnimationCurve::property)
        .Field("keys", &AnimationCurve::keys);
    types.Record<AnimationEvent>("AnimationEvent")
        .Field("time", &AnimationEvent::time)
        .Field("call", &AnimationEvent::call)
        .Field("signal", &AnimationEvent::signal);
    types.Record<AnimationClip>("AnimationClip")
        .Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("curves", &AnimationClip::curves)
        .Field("events", &AnimationClip::events);
    types.Record<AnimatorParameter>("AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("kind", &AnimatorParameter::kind)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
    types.Record<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
    types.Record<AnimatorTransition>("AnimatorTransition")
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("exitTime", &AnimatorTransition::exitTime);
    types.Record<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("transitions", &AnimatorState::transitions);
    // A controller carries whole clips in `clips`, while its states, transitions and entry refer
    // to clips and states by name; CompileAnimator resolves those names.
    types.Record<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("clips", &AnimatorController::clips)
        .Field("states", &AnimatorController::states)
        .Field("entry", &AnimatorController::entry)
        .Field("anyState", &AnimatorController::anyState);
    types.Record<SignalReaction>("SignalReaction")
        .Field("signal", &SignalReaction::signal)
        .Field("calls", &SignalReaction::calls);

    // `speed` goes through the getter and SetSpeed, so a value from content takes the same path as
    // one set by code. AnimationPlayer below exposes its speed as a plain member instead.
    types.Component<Animator>("Animator")
        .AssetField("controller", &Animator::controller,
                    content::AssetKind::Data<AnimatorController>("animator controller"))
        .Property("speed", &Animator::speed, &Animator::SetSpeed)
        .Operation("Rebind", &Animator::Rebind);
    types.Component<AnimationPlayer>("AnimationPlayer")
        .AssetField("clip", &AnimationPlayer::clip, content::AssetKind::Data<AnimationClip>("animation clip"))
        .Field("playAutomatically", &AnimationPlayer::playAutomatically)
        .Field("speed", &AnimationPlayer::speed)
        .Operation("Play", &AnimationPlayer::Play)
        .Operation("Stop", &AnimationPlayer::Stop);
    types.Component<SignalReceiver>("SignalReceiver").Field("reactions", &SignalReceiver::reactions);
    types.Component<BoneAttachment>("BoneAttachment").Field("bone", &BoneAttachment::bone);

    // Both checks copy this pointer and use it when a file is checked, so the registry must
    // outlive them and stay at its address.
    const content::TypeRegistry* registry = &types;
    content::RegisterValidator(
        "animators",
        [registry](const std::filesystem::path& file, const std::string& displayName) {
            // CompileAnimator is called for the ContentError it throws on a fault; the plan it
            // returns is dropped.
            CheckAssetFile<AnimatorController>(file, displayName, *registry,
                                               [](const auto& asset, const std::string& name, const auto&) {
                                                   detail::CompileAnimator(asset, name);
                                               });
        },
        types);
    // For clips in files of their own. Clips inside a controller are compiled along with it by the
    // check above.
    content::RegisterValidator(
        "animations",
        [registry](const std::filesystem::path& file, const std::string& displayName) {
            CheckAssetFile<AnimationClip>(file, displayName, *registry,
                                          [](const auto& asset, const std::string& name, const auto&) {
                                              detail::CompileClipAsset(asset, name);
                                          });
        },
        types);
}

}  // namespace nw
