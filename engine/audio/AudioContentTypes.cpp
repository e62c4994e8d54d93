/*
 * Describes the sound recipes, audio sources and listener to the content system, and checks the
 * files under "sounds". A source's clip may be a recipe or a WAV file, which SoundAssetKind
 * expresses in one asset kind. The check loads a recipe through a content library of its own and
 * renders it in full, so that values the loader accepts but the renderer refuses also come out as
 * content errors.
 */
#include "engine/audio/AudioContentTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"

namespace nw {

namespace {

namespace fs = std::filesystem;

// The content checker hands over one file; its content root is the folder above the nearest "sounds".
void CheckSoundFile(const content::TypeRegistry& types, const fs::path& file,
                    const std::string& displayName) {
    // Climbs from the file's folder: for content/sounds/doors/creak.json it passes "doors", stops
    // at "sounds", and the step after the loop gives "content". The second test ends the climb at
    // the top of the path, where a path is its own parent.
    fs::path root = file.parent_path();
    while (root.filename() != "sounds" && root != root.parent_path()) root = root.parent_path();
    root = root.parent_path();
    // The library needs an engine, so a throwaway one is made for each file, with its log kept off
    // stderr.
    Engine scratch;
    scratch.log.echoToStderr = false;
    content::ContentLibrary library(scratch, root, types);
    // The library is asked for a path relative to its root with forward slashes, here
    // "sounds/doors/creak.json". Errors in loading are not caught here and go straight to the
    // caller.
    const auto recipe = library.Asset<SoundRecipe>(file.lexically_relative(root).generic_string());
    try {
        (void)AudioClip::FromRecipe(*recipe);
    } catch (const SoundRecipeError& e) {
        // The renderer knows only the recipe, not its file, so the error is thrown again with the
        // display name, keeping the pointer and the reason.
        throw content::ContentError(displayName, e.pointer(), e.reason());
    }
}

// A RIFF file starts with "RIFF", four bytes of size, then the form type, so bytes 4 to 7 are
// skipped. The length is tested first because substr throws when it starts past the end. The
// encoding and channel count are not looked at.
bool IsWav(std::string_view head) {
    return head.size() >= 12 && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WAVE";
}

}  // namespace

// Recipes are data; a ".wav" file is taken as it is, with IsWav as the test of its first bytes.
content::AssetKind SoundAssetKind() {
    return content::AssetKind::Data<SoundRecipe>("sound").OrFile(".wav", IsWav);
}

// The strings are the names sound files and scenes use, so changing one breaks the content that
// has it. Small records come first, then the layer, then the recipe that holds the layers.
void RegisterAudioTypes(content::TypeRegistry& types) {
    types.Record<AudioRolloffPoint>("AudioRolloffPoint")
        .Field("distance", &AudioRolloffPoint::distance)
        .Field("gain", &AudioRolloffPoint::gain);
    types.Record<SoundEnvelope>("SoundEnvelope")
        .Field("attack", &SoundEnvelope::attack)
        .Field("decay", &SoundEnvelope::decay)
        .Field("sustain", &SoundEnvelope::sustain)
        .Field("release", &SoundEnvelope::release)
        .Field("curve", &SoundEnvelope::curve);
    types.Record<SoundNote>("SoundNote")
        .Field("time", &SoundNote::time)
        .Field("duration", &SoundNote::duration)
        .Field("semitones", &SoundNote::semitones)
        .Field("gain", &SoundNote::gain);
    types.Record<SoundEcho>("SoundEcho")
        .Field("delay", &SoundEcho::delay)
        .Field("feedback", &SoundEcho::feedback)
        .Field("mix", &SoundEcho::mix);
    types.Record<SoundReverb>("SoundReverb")
        .Field("roomSize", &SoundReverb::roomSize)
        .Field("damping", &SoundReverb::damping)
        .Field("mix", &SoundReverb::mix);
    types.Record<SoundLayer>("SoundLayer")
        .Field("wave", &SoundLayer::wave)
        .Field("frequency", &SoundLayer::frequency)
        .Field("frequencyEnd", &SoundLayer::frequencyEnd)
        .Field("sweepTime", &SoundLayer::sweepTime)
        .Field("fmRatio", &SoundLayer::fmRatio)
        .Field("fmIndex", &SoundLayer::fmIndex)
        .Field("fmIndexEnd", &SoundLayer::fmIndexEnd)
        .Field("vibratoRate", &SoundLayer::vibratoRate)
        .Field("vibratoDepth", &SoundLayer::vibratoDepth)
        .Field("jitter", &SoundLayer::jitter)
        .Field("jitterRate", &SoundLayer::jitterRate)
        .Field("tremoloRate", &SoundLayer::tremoloRate)
        .Field("tremoloDepth", &SoundLayer::tremoloDepth)
        .Field("gain", &SoundLayer::gain)
        .Field("pan", &SoundLayer::pan)
        .Field("start", &SoundLayer::start)
        .Field("duration", &SoundLayer::duration)
        .Field("envelope", &SoundLayer::envelope)
        .Field("lowPass", &SoundLayer::lowPass)
        .Field("lowPassEnd", &SoundLayer::lowPassEnd)
        .Field("highPass", &SoundLayer::highPass)
        .Field("highPassEnd", &SoundLayer::highPassEnd)
        .Field("lowPassEnvelope", &SoundLayer::lowPassEnvelope)
        .Field("resonance", &SoundLayer::resonance)
        .Field("drive", &SoundLayer::drive)
        .Field("notes", &SoundLayer::notes)
        .Field("repeat", &SoundLayer::repeat)
        .Field("repeatEvery", &SoundLayer::repeatEvery);
    types.Record<SoundRecipe>("SoundRecipe")
        .Field("duration", &SoundRecipe::duration)
        .Field("seed", &SoundRecipe::seed)
        .Field("channels", &SoundRecipe::channels)
        .Field("gain", &SoundRecipe::gain)
        .Field("peak", &SoundRecipe::peak)
        .Field("loopCrossfade", &SoundRecipe::loopCrossfade)
        .Field("dcBlock", &SoundRecipe::dcBlock)
        .Field("echo", &SoundRecipe::echo)
        .Field("reverb", &SoundRecipe::reverb)
        .Field("layers", &SoundRecipe::layers);

    // The clip is given as a path and set through SetClipPath, unlike the plain fields after it.
    // Play and Stop are registered as operations, so they can be called by name.
    types.Component<AudioSource>("AudioSource")
        .AssetProperty("clip", &AudioSource::clipPath, &AudioSource::SetClipPath, SoundAssetKind())
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("rolloffCurve", &AudioSource::rolloffCurve)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("outputGroup", &AudioSource::outputGroup)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
    // Registered by name alone, with no fields for content to set.
    types.Component<AudioListener>("AudioListener");

    // The lambda refers to the registry itself, not to a copy, so it is valid only while that
    // registry stays alive at the same address.
    types.SetValidator("sounds", [&types](const fs::path& file, const std::string& displayName) {
        CheckSoundFile(types, file, displayName);
    });
}

}  // namespace nw
