/*
 * Registers the audio manager's records and component with the type registry, and checks the audio
 * asset for completeness. The check reads the asset through those same registered types inside a
 * scratch engine, then hands the result to CheckAudioRecords, which gathers each problem as a
 * pointer and a reason. CheckAudioFile turns that list into a single ContentError, or returns
 * quietly when the list is empty. Door clips become clip references while the asset is read,
 * whereas sounds and stings keep only their content paths, so the two are tested differently.
 */
#include "game/presentation/AudioManagerTypes.h"

#include <memory>

#include "engine/audio/AudioContentTypes.h"
#include "engine/audio/AudioService.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/presentation/AudioExtendedManagerData.h"

namespace nw::game {

namespace {

// The door clips, each named in content by its sound's path ("sounds/door_slam.json"); "" for none.
// The content checker builds without a library, so a clip is only read when one is there.
void RegisterDoorAudio(content::TypeRegistry& types) {
    // The getter and setter capture `member` by value because they must work after this function
    // has returned; only the outer helper refers to the local `registration`.
    auto registration = types.Record<DoorAudio>("DoorAudio");
    auto clip = [&registration](std::string name, AudioClipRef DoorAudio::*member) {
        registration.AssetProperty(
            std::move(name),
            [member](const DoorAudio& d) { return d.*member ? (d.*member)->name() : std::string(); },
            [member](DoorAudio& d, std::string path) {
                // The engine is dereferenced only when the path is non-empty and a library is
                // there. Otherwise the member becomes null, and the getter then reports it as "".
                d.*member = path.empty() || !content::HasLibrary()
                                ? nullptr
                                : AudioService::Of(*Engine::Current()).LoadClip(path);
            },
            SoundAssetKind());
    };
    clip("openClip", &DoorAudio::openClip);
    clip("closeClip", &DoorAudio::closeClip);
    clip("creakClip", &DoorAudio::creakClip);
    clip("hingeClip", &DoorAudio::hingeClip);
    clip("lockedClip", &DoorAudio::lockedClip);
    clip("openedLockClip", &DoorAudio::openedLockClip);
    clip("slamClip", &DoorAudio::slamClip);
}

// Throws at the first load error, but reports the problems in the records all together, so one run
// shows every gap of an asset that loads.
void CheckAudioFile(const std::filesystem::path& file, const std::string& displayName,
                    const content::TypeRegistry& types) {
    // Declared outside the block so that the records outlive the scratch engine and its library,
    // which are gone before the records are checked.
    std::shared_ptr<const AudioExtendedManagerData> data;
    {
        Engine scratch;
        scratch.log.echoToStderr = false;
        // Rooted at the content folder, so the door clips the asset names can be read.
        const std::filesystem::path root = file.parent_path().parent_path();
        try {
            content::ContentLibrary library(scratch, root, types);
            // The library wants a path relative to its root, with forward slashes: for
            // content/audio/a.json the root is content and the path becomes audio/a.json.
            data = library.Asset<AudioExtendedManagerData>(file.lexically_relative(root).generic_string());
        } catch (const content::ContentError& e) {
            // Rethrown under the caller's display name, keeping the pointer, reason, line and
            // column of the original error.
            throw content::ContentError(displayName, e.pointer(), e.reason(), e.line(), e.column());
        }
    }
    const std::vector<AudioRecordProblem> problems = CheckAudioRecords(*data);
    if (problems.empty()) return;
    // A lone problem keeps its own pointer. Several cannot share one, so the combined error points
    // at the whole document ("") and each line of its reason starts with its own pointer.
    if (problems.size() == 1)
        throw content::ContentError(displayName, problems[0].pointer, problems[0].reason);
    std::string reason = std::to_string(problems.size()) + " problems in the sound records:";
    for (const AudioRecordProblem& p : problems) reason += "\n  " + p.pointer + ": " + p.reason;
    throw content::ContentError(displayName, "", reason);
}

}  // namespace

std::vector<AudioRecordProblem> CheckAudioRecords(const AudioExtendedManagerData& data) {
    std::vector<AudioRecordProblem> problems;
    // Index of the first record seen per AudioName, -1 while there is none. Indexing by the enum's
    // value relies on the values running from 0 without gaps.
    std::vector<int> first(EnumCount<AudioName>(), -1);
    for (std::size_t i = 0; i < data.sounds.size(); ++i) {
        const Sound& s = data.sounds[i];
        const std::string at = "/sounds/" + std::to_string(i);
        const auto key = static_cast<std::size_t>(s.audioName);
        // The first index is never overwritten, so further duplicates all refer to the same
        // record: with one name at 2, 5 and 7, both /sounds/5 and /sounds/7 name /sounds/2.
        if (first[key] >= 0)
            problems.push_back({at + "/audioName", "a second record for " +
                                                       std::string(EnumName(s.audioName)) +
                                                       " (the one at /sounds/" + std::to_string(first[key]) +
                                                       " is the one played)"});
        else
            first[key] = static_cast<int>(i);
        if (s.clipPath.empty())
            problems.push_back({at + "/clip", std::string(EnumName(s.audioName)) + " names no clip"});
        // Written as a negated range so that NaN, which fails every comparison, is reported too;
        // both limits are allowed.
        if (!(s.pitch >= 0.05f && s.pitch <= 4))
            problems.push_back({at + "/pitch", "must be between 0.05 and 4"});
    }
    // Runs after the whole list has been read, since a name's record may be the last one. There is
    // no element to point at, so the pointer is the list itself.
    for (AudioName name : EnumValues<AudioName>())
        if (first[static_cast<std::size_t>(name)] < 0)
            problems.push_back({"/sounds", "no record for " + std::string(EnumName(name))});
    if (data.jumpscareAudioClips.empty())
        problems.push_back({"/jumpscareAudioClips", "the jumpscare needs at least one sting"});
    for (std::size_t i = 0; i < data.jumpscareAudioClips.size(); ++i)
        if (data.jumpscareAudioClips[i].clip.empty())
            problems.push_back({"/jumpscareAudioClips/" + std::to_string(i) + "/clip", "names no clip"});
    // These names must match the ones RegisterDoorAudio uses, or the pointers would lead to no
    // field. A clip added to DoorAudio needs an entry in both places.
    const std::pair<const char*, const AudioClipRef*> doors[] = {
        {"openClip", &data.doorAudio.openClip},     {"closeClip", &data.doorAudio.closeClip},
        {"creakClip", &data.doorAudio.creakClip},   {"hingeClip", &data.doorAudio.hingeClip},
        {"lockedClip", &data.doorAudio.lockedClip}, {"openedLockClip", &data.doorAudio.openedLockClip},
        {"slamClip", &data.doorAudio.slamClip}};
    for (const auto& [field, clip] : doors)
        if (!*clip) problems.push_back({"/doorAudio/" + std::string(field), "every door clip needs a sound"});
    return problems;
}

void RegisterAudioManagerTypes(content::TypeRegistry& types) {
    RegisterDoorAudio(types);
    types.Record<Sound>("Sound")
        .AssetField("clip", &Sound::clipPath, SoundAssetKind())
        .Field("audioName", &Sound::audioName)
        .Field("pitch", &Sound::pitch)
        .Field("loop", &Sound::loop)
        .Field("isSingleUsed", &Sound::isSingleUsed)
        .Field("audioType", &Sound::audioType);
    types.Record<AudioClipData>("AudioClipData").AssetField("clip", &AudioClipData::clip, SoundAssetKind());
    types.Record<AudioExtendedManagerData>("AudioExtendedManagerData")
        .Field("sounds", &AudioExtendedManagerData::sounds)
        .Field("jumpscareAudioClips", &AudioExtendedManagerData::jumpscareAudioClips)
        .Field("doorAudio", &AudioExtendedManagerData::doorAudio)
        .Field("customRollOffCurve", &AudioExtendedManagerData::customRollOffCurve);
    // `sounds` is not a field of the component, so content supplies the records through
    // `soundsAsset`. The volume operations are wrapped in lambdas because each name is overloaded,
    // and the lambda picks the version without arguments.
    types.Component<AudioExtendedManager>("AudioExtendedManager")
        .AssetField("soundsAsset", &AudioExtendedManager::soundsAsset,
                    content::AssetKind::Data<AudioExtendedManagerData>("sound records"))
        .Field("preloadSounds", &AudioExtendedManager::preloadSounds)
        .Field("doorAudio", &AudioExtendedManager::doorAudio)
        .Field("customRollOffCurve", &AudioExtendedManager::customRollOffCurve)
        .Field("jumpscareAudioClips", &AudioExtendedManager::jumpscareAudioClips)
        .Operation("StopAll", &AudioExtendedManager::StopAll)
        .Operation("PlayJumpscare", &AudioExtendedManager::PlayJumpscare)
        .Operation("SetAudioMixerBGMVolume", [](AudioExtendedManager& m) { m.SetAudioMixerBGMVolume(); })
        .Operation("SetAudioMixerSFXVolume", [](AudioExtendedManager& m) { m.SetAudioMixerSFXVolume(); });
    // The validator keeps a reference to `types`, so the registry must outlive it.
    content::RegisterValidator(
        "audio",
        [&types](const std::filesystem::path& file, const std::string& displayName) {
            CheckAudioFile(file, displayName, types);
        },
        types);
}

}  // namespace nw::game
