/*
 * Describes the timeline records and the director to the content system, so that files can fill
 * them by name, and adds a check for timeline files. The strings are the keys used in those files,
 * so renaming one breaks existing content. The check reads a file through the same registry and
 * then compiles it.
 */
#include "engine/timeline/RegisterTimelineTypes.h"

#include "engine/animation/AssetFiles.h"
#include "engine/audio/AudioContentTypes.h"
#include "engine/content/ContentCheck.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/detail/TimelinePlan.h"

namespace nw {

void RegisterTimelineTypes(content::TypeRegistry& types) {
    // Animation tracks hold AnimationClip records, so a registry with these needs RegisterAnimationTypes too.
    types.Record<TimelineAnimationTrack>("TimelineAnimationTrack")
        .Field("output", &TimelineAnimationTrack::output)
        .Field("start", &TimelineAnimationTrack::start)
        .Field("clip", &TimelineAnimationTrack::clip);
    types.Record<TimelineActivationTrack>("TimelineActivationTrack")
        .Field("output", &TimelineActivationTrack::output)
        .Field("start", &TimelineActivationTrack::start)
        .Field("end", &TimelineActivationTrack::end)
        .Field("postPlayback", &TimelineActivationTrack::postPlayback);
    types.Record<TimelineSignal>("TimelineSignal")
        .Field("time", &TimelineSignal::time)
        .Field("output", &TimelineSignal::output)
        .Field("call", &TimelineSignal::call)
        .Field("signal", &TimelineSignal::signal);
    // clip is an asset field rather than a plain string, which ties its path to the sound asset
    // kind.
    types.Record<TimelineAudioCue>("TimelineAudioCue")
        .Field("start", &TimelineAudioCue::start)
        .AssetField("clip", &TimelineAudioCue::clip, SoundAssetKind())
        .Field("output", &TimelineAudioCue::output)
        .Field("volume", &TimelineAudioCue::volume);
    types.Record<Timeline>("Timeline")
        .Field("duration", &Timeline::duration)
        .Field("outputs", &Timeline::outputs)
        .Field("animation", &Timeline::animation)
        .Field("activation", &Timeline::activation)
        .Field("signals", &Timeline::signals)
        .Field("audio", &Timeline::audio);

    // Operations can be called by name from content, as a signal's call does. The member stopped
    // is not registered because it holds code; onStopped is its counterpart for files.
    types.Component<PlayableDirector>("PlayableDirector")
        .AssetField("timeline", &PlayableDirector::timeline, content::AssetKind::Data<Timeline>("timeline"))
        .Field("outputs", &PlayableDirector::outputs)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Field("wrapMode", &PlayableDirector::wrapMode)
        .Field("onStopped", &PlayableDirector::onStopped)
        .Operation("Play", &PlayableDirector::Play)
        .Operation("Stop", &PlayableDirector::Stop)
        .Operation("Pause", &PlayableDirector::Pause)
        .Operation("Resume", &PlayableDirector::Resume);

    // The validator keeps this pointer after the function returns, so the registry must stay at
    // its address for as long as the check can run.
    const content::TypeRegistry* registry = &types;
    content::RegisterValidator(
        "timelines",
        [registry](const std::filesystem::path& file, const std::string& displayName) {
            CheckAssetFile<Timeline>(
                file, displayName, *registry,
                [](const auto& asset, const std::string& name, const std::filesystem::path& root) {
                    // The result is dropped: the call is made for the faults that compiling finds
                    // in the asset.
                    detail::CompileTimeline(asset, name, root);
                });
        },
        types);
}

}  // namespace nw
