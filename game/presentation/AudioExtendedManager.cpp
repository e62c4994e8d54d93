/*
 * Gives each sound record its own AudioSource, finds records by name through an index table, and
 * starts, fades and stops them. Clips are resolved when first played, from a cache that scene
 * loading can warm up one sound at a time. Fades are sequences that remember a counter value and
 * end themselves once that counter has moved on. Volumes and music focus become decibels for the
 * mixer, while jumpscares and timeline cues use sources outside the records.
 */
#include "game/presentation/AudioExtendedManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/TimelineService.h"
#include "engine/tween/Tween.h"
#include "game/core/RandomHelper.h"
#include "game/persistence/PlayerPrefsManager.h"

namespace nw::game {

namespace {

// With no preferences manager the volume falls back to 1, which is full.
float StoredVolume(FloatPrefsEnum key) {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    return prefs ? prefs->GetFloat(key) : 1.f;
}

AudioMixerGroup GroupOf(AudioType type) {
    switch (type) {
        case AudioType::Voice:
            return AudioMixerGroup::Voice;
        case AudioType::SFX:
            return AudioMixerGroup::SFX;
        default:
            return AudioMixerGroup::BGM;
    }
}

}  // namespace

void AudioExtendedManager::Awake() {
    SingletonWithDontDestroyOnLoad::Awake();
    // A duplicate leaves before it can add sources or take over as the timelines' audio player.
    if (IsDuplicate()) return;
    // The order matters: the sources and the name table are both built from the loaded records,
    // and CreateSources also sizes the fade list to match them.
    LoadRecords();
    CreateSources();
    jumpscareAudio = &AddAudio2D(gameObject());
    BuildDictionary();
    TimelineService::Of(engine()).SetAudioPlayer(this);
}

void AudioExtendedManager::Start() {
    SetAudioMixerBGMVolume();
    SetAudioMixerSFXVolume();
}

void AudioExtendedManager::OnDestroy() {
    // The player is cleared only if it is still this manager, so destroying a duplicate does not
    // unregister the surviving one.
    if (auto* timelines = engine().GetService<TimelineService>())
        if (timelines->audioPlayer() == this) timelines->SetAudioPlayer(nullptr);
}

// Handles one preload sound per call and returns true when none remain: with three valid entries
// the first two calls return false and the third true.
bool AudioExtendedManager::ContinueSceneLoad() {
    if (preloaded_ >= preloadSounds.size() || soundsAsset.empty() || !content::HasLibrary()) return true;
    // The position advances before the load is tried, so a sound that fails is passed over rather
    // than tried again.
    const AudioName name = preloadSounds[preloaded_++];
    try {
        // Read through the service's cache, which the surviving manager plays from.
        const auto data = content::LoadAsset<AudioExtendedManagerData>(soundsAsset);
        const auto it = std::find_if(data->sounds.begin(), data->sounds.end(),
                                     [name](const Sound& s) { return s.audioName == name; });
        if (it == data->sounds.end()) {
            Log::Warning(kSoundNotFound);
        } else if (!it->clipPath.empty()) {
            (void)AudioService::Of(engine()).LoadClip(it->clipPath);
        }
    } catch (const content::ContentError& e) {
        // A broken sound does not stop the scene: it stays silent, and says so when played.
        Log::Error(std::string("Audio: ") + e.what());
    }
    return preloaded_ >= preloadSounds.size();
}

void AudioExtendedManager::LoadRecords() {
    // Records already set in the scene win outright: the asset is then not read at all, not even
    // for the jumpscare clips, the curve or the door clips.
    if (!sounds.empty() || soundsAsset.empty() || !content::HasLibrary()) return;
    std::shared_ptr<const AudioExtendedManagerData> data;
    try {
        data = content::LoadAsset<AudioExtendedManagerData>(soundsAsset);
    } catch (const content::ContentError& e) {
        // The game still runs, silent, until the asset is mended.
        Log::Error(std::string("Audio records not loaded: ") + e.what());
        return;
    }
    // The asset is shared and read-only, so the manager works on its own copy, into which it later
    // writes clips and sources.
    sounds = data->sounds;
    if (jumpscareAudioClips.empty()) jumpscareAudioClips = data->jumpscareAudioClips;
    if (customRollOffCurve.empty()) customRollOffCurve = data->customRollOffCurve;
    // A scene may set some door clips itself; the asset fills the others.
    const auto fill = [](AudioClipRef& mine, const AudioClipRef& theirs) {
        if (!mine) mine = theirs;
    };
    fill(doorAudio.openClip, data->doorAudio.openClip);
    fill(doorAudio.closeClip, data->doorAudio.closeClip);
    fill(doorAudio.creakClip, data->doorAudio.creakClip);
    fill(doorAudio.hingeClip, data->doorAudio.hingeClip);
    fill(doorAudio.lockedClip, data->doorAudio.lockedClip);
    fill(doorAudio.openedLockClip, data->doorAudio.openedLockClip);
    fill(doorAudio.slamClip, data->doorAudio.slamClip);
}

void AudioExtendedManager::CreateSources() {
    for (Sound& sound : sounds) {
        AudioSource& source = gameObject().AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.clip = sound.clip;
        source.volume = 1;
        source.pitch = sound.pitch;
        source.loop = sound.loop;
        source.outputGroup = GroupOf(sound.audioType);
        sound.source = &source;
    }
    // Entry i belongs to sounds[i], so the two lists must keep the same size and order.
    fades_.assign(sounds.size(), FadeState{});
}

void AudioExtendedManager::BuildDictionary() {
    // -1 marks a name without a record. If records 0 and 3 share a name, the slot keeps 0, so the
    // first one wins.
    soundDictionary.assign(EnumCount<AudioName>(), -1);
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        int& slot = soundDictionary[static_cast<std::size_t>(sounds[i].audioName)];
        if (slot < 0) slot = static_cast<int>(i);
    }
}

Sound* AudioExtendedManager::FindSound(AudioName name) {
    const auto index = static_cast<std::size_t>(name);
    // The size check also covers a table that was not built, as on a duplicate manager.
    if (index >= soundDictionary.size() || soundDictionary[index] < 0) return nullptr;
    return &sounds[static_cast<std::size_t>(soundDictionary[index])];
}

// Loads a clip on first need and stores it through `clip`, so a caller that passes a record's
// fields pays for the load once. The result is null when there is no path, no content library or
// the load failed.
AudioClipRef AudioExtendedManager::Resolve(std::string& path, AudioClipRef& clip) {
    if (clip || path.empty() || !content::HasLibrary()) return clip;
    try {
        clip = AudioService::Of(engine()).LoadClip(path);
    } catch (const content::ContentError& e) {
        Log::Error(std::string("Audio: ") + e.what());
        path.clear();  // reported once; the sound stays silent
    }
    return clip;
}

// The common gate for Play and PlayOnShot: it returns a record only when its source exists, its
// clip is resolved and, for a single-use sound, the source is not already playing.
Sound* AudioExtendedManager::Startable(AudioName name) {
    Sound* sound = FindSound(name);
    if (!sound) {
        Log::Warning(kSoundNotFound);
        Log::Debug("Audio: no sound record for " + std::string(EnumName(name)));
        return nullptr;
    }
    AudioSource* source = sound->source.Get();
    if (!source) return nullptr;
    if (sound->isSingleUsed && source->isPlaying()) return nullptr;
    if (!Resolve(sound->clipPath, sound->clip)) {
        Log::Warning("Audio: the sound " + std::string(EnumName(name)) + " has no clip");
        return nullptr;
    }
    // The source was created before the clip was necessarily loaded, so it is handed over here.
    source->clip = sound->clip;
    return sound;
}

void AudioExtendedManager::Play(AudioName name, bool isFaded, float fadedTime) {
    Sound* sound = Startable(name);
    if (!sound) return;
    std::string line = "Audio: play " + std::string(EnumName(name));
    if (isFaded) line += " fading in over " + std::to_string(fadedTime) + " s";
    Log::Info(line);
    // FindSound returns a pointer into the vector, so subtracting its start gives the index shared
    // with fades_.
    const auto index = static_cast<std::size_t>(sound - sounds.data());
    FadeState& fade = fades_[index];
    // A start outlives the fade-outs before it: they would stop it or hold it down.
    ++fade.fadeOuts;
    AudioSource& source = *sound->source;
    // Written as a negated comparison so that not-a-number, like zero or less, takes the immediate
    // path and never becomes a divisor in FadeIn.
    if (!isFaded || !(fadedTime > 0)) {
        // Ends a running fade-in, which would otherwise pull the volume back below 1 on the next
        // frame.
        ++fade.fadeIns;
        source.volume = 1;
        source.Play();
        return;
    }
    source.volume = 0;
    StartSequence(FadeIn(index, fadedTime, fade.fadeIns));
}

void AudioExtendedManager::PlayOnShot(AudioName name, bool isFaded, float fadedTime) {
    if (isFaded) {
        // A faded start needs the volume driven frame by frame, which Play already does.
        Play(name, isFaded, fadedTime);
        return;
    }
    Sound* sound = Startable(name);
    if (!sound) return;
    Log::Info("Audio: play once " + std::string(EnumName(name)));
    FadeState& fade = fades_[static_cast<std::size_t>(sound - sounds.data())];
    // Both counters move because a fade in either direction would go on changing the volume under
    // the shot.
    ++fade.fadeIns;
    ++fade.fadeOuts;
    sound->source->volume = 1;
    sound->source->PlayOneShot(sound->clip);
}

void AudioExtendedManager::Stop(AudioName name, bool isFaded, float fadedTime) {
    Sound* sound = FindSound(name);
    if (!sound) {
        Log::Warning(kSoundNotFound);
        Log::Debug("Audio: no sound record for " + std::string(EnumName(name)));
        return;
    }
    AudioSource* source = sound->source.Get();
    if (!source) return;
    Log::Info("Audio: stop " + std::string(EnumName(name)) +
              (isFaded ? " fading out over " + std::to_string(fadedTime) + " s" : std::string()));
    const auto index = static_cast<std::size_t>(sound - sounds.data());
    FadeState& fade = fades_[index];
    ++fade.fadeIns;  // a fade-in would raise what is being stopped
    if (!isFaded || !(fadedTime > 0)) {
        // Retires an earlier fade-out, which has nothing left to do once the source is stopped
        // here.
        ++fade.fadeOuts;
        source->Stop();
        return;
    }
    // FadeOut counts down from 1, so the volume is set to match its starting point.
    source->volume = 1;
    StartSequence(FadeOut(index, fadedTime, fade.fadeOuts));
}

// Every frame adds the scaled frame time, so a fade holds still while the game is paused.
Sequence AudioExtendedManager::FadeIn(std::size_t index, float fadedTime, unsigned generation) {
    // The volume is elapsed time over duration: 0.5 seconds into a 2-second fade it is 0.25. The
    // loop ends on the first frame past the duration, where the clamp holds the volume at 1.
    double elapsed = 0;
    if (AudioSource* source = sounds[index].source.Get()) source->Play();
    while (elapsed <= fadedTime) {
        co_await NextFrame();
        // Checked after each wait, since a stop or a new start may have come meanwhile. The fade
        // leaves without touching the volume, which now belongs to that later request.
        if (fades_[index].fadeIns != generation) co_return;
        // Looked up anew each frame because the source may have been destroyed during the wait.
        AudioSource* source = sounds[index].source.Get();
        if (!source) co_return;
        elapsed += Time::deltaTime();
        source->volume = std::clamp(static_cast<float>(elapsed / fadedTime), 0.f, 1.f);
    }
}

Sequence AudioExtendedManager::FadeOut(std::size_t index, float fadedTime, unsigned generation) {
    // The mirror of FadeIn: 1.5 seconds into a 2-second fade the volume is 1 - 0.75 = 0.25.
    double elapsed = 0;
    while (elapsed <= fadedTime) {
        co_await NextFrame();
        if (fades_[index].fadeOuts != generation) co_return;
        AudioSource* source = sounds[index].source.Get();
        if (!source) co_return;
        elapsed += Time::deltaTime();
        source->volume = 1 - std::clamp(static_cast<float>(elapsed / fadedTime), 0.f, 1.f);
    }
    // Reached only when the fade ran its full length; one that was overtaken returned above, so it
    // cannot stop a sound started since.
    if (AudioSource* source = sounds[index].source.Get()) source->Stop();
}

void AudioExtendedManager::StopAudioType(AudioType type) {
    Log::Info("Audio: stop every " + std::string(EnumName(type)) + " sound");
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i].audioType != type) continue;
        // Running fades are retired along with the source, so none goes on writing its volume.
        ++fades_[i].fadeIns;
        ++fades_[i].fadeOuts;
        if (AudioSource* source = sounds[i].source.Get()) source->Stop();
    }
}

void AudioExtendedManager::StopAll() {
    Log::Info("Audio: stop every sound");
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        ++fades_[i].fadeIns;
        ++fades_[i].fadeOuts;
        if (AudioSource* source = sounds[i].source.Get()) source->Stop();
    }
    // The jumpscare and cue sources have no sound record and no fades, so they are stopped
    // separately.
    if (AudioSource* stings = jumpscareAudio.Get()) stings->Stop();
    for (CueSource& cue : cueSources_)
        if (AudioSource* source = cue.source.Get()) source->Stop();
}

void AudioExtendedManager::PlayJumpscare() {
    AudioSource* source = jumpscareAudio.Get();
    if (!source || jumpscareAudioClips.empty()) return;
    const int pick = RandomHelper::Range(0, static_cast<int>(jumpscareAudioClips.size()));
    // Taken by reference so that a clip loaded by Resolve stays in the list for the next time it
    // is picked.
    AudioClipData& chosen = jumpscareAudioClips[static_cast<std::size_t>(pick)];
    if (!Resolve(chosen.clip, chosen.audioClip)) return;
    Log::Info("Audio: jumpscare " + chosen.audioClip->name());
    source->PlayOneShot(chosen.audioClip);
}

void AudioExtendedManager::SetAudioMixerBGMVolume() {
    // The forms without an argument read the stored preference; those given a volume set the mixer
    // and store nothing.
    SetAudioMixerBGMVolume(StoredVolume(FloatPrefsEnum::Settings_Audio_BGM_Volume));
}
void AudioExtendedManager::SetAudioMixerSFXVolume() {
    SetAudioMixerSFXVolume(StoredVolume(FloatPrefsEnum::Settings_Audio_SFX_Volume));
}
void AudioExtendedManager::SetAudioMixerVoiceVolume() {
    SetAudioMixerVoiceVolume(StoredVolume(FloatPrefsEnum::Settings_Audio_Voice_Volume));
}
void AudioExtendedManager::SetAudioMixerBGMVolume(float volume) {
    SetAudioMixerVolume(AudioType::BGM, volume);
}
void AudioExtendedManager::SetAudioMixerSFXVolume(float volume) {
    SetAudioMixerVolume(AudioType::SFX, volume);
}
void AudioExtendedManager::SetAudioMixerVoiceVolume(float volume) {
    SetAudioMixerVolume(AudioType::Voice, volume);
}

// Maps 0 to 1 in a straight line from the floor up to 0 decibels. With a floor of -80, for
// example, 0.5 gives 0.5 * 80 - 80 = -40; values above 1 count as 1.
float AudioExtendedManager::VolumeToDecibels(float volume) {
    // Not a number reads as silence-most, like a value below the range.
    if (!(volume >= 0)) return kMinVolumeDecibels;
    return std::min(volume, 1.f) * -kMinVolumeDecibels + kMinVolumeDecibels;
}

float AudioExtendedManager::FocusToDecibels(float value) {
    // Negative values and not-a-number both give the focus floor, since neither passes the
    // comparison.
    if (!(value >= 0)) return kMinFocusDecibels;
    return std::min(value, 1.f) * -kMinFocusDecibels + kMinFocusDecibels;
}

void AudioExtendedManager::SetAudioMixerVolume(AudioType group, float volume) {
    // The enum value's own name is the mixer parameter's name, so renaming one means renaming the
    // other.
    SetAudioMixerParam(group, VolumeToDecibels(volume), EnumName(group));
}

void AudioExtendedManager::SetAudioMixerParam(AudioType /*group*/, float value, std::string_view param) {
    // One mixer holds every group, so the group only says whose parameter it is.
    if (!AudioService::Of(engine()).mixer().SetFloat(param, value))
        Log::Warning("Audio: the mixer has no parameter \"" + std::string(param) + "\"");
}

void AudioExtendedManager::SetAudioMixerBGMFocus(float value) {
    // Kept so that a smooth change which interrupts another can start from the level reached.
    focus_ = value;
    SetAudioMixerParam(AudioType::BGM, FocusToDecibels(value), AudioMixer::kFocusBGM);
}

void AudioExtendedManager::SetAudioMixerBGMSmoothFocus(float from, float to, bool isUnscaleTime) {
    // The phone can close before its duck ends: the newer request wins instead of both writing.
    if (focusTweenId_) Tween::Cancel(focusTweenId_);
    focusTweenId_ =
        Tween::Setter(*this, from, to, kSmoothFocusSeconds, [this](float v) { SetAudioMixerBGMFocus(v); })
            .Ease(EaseType::easeInOutQuad)
            .Unscaled(isUnscaleTime)
            .Id();
}

void AudioExtendedManager::SetAudioMixerBGMSmoothToUnfocus(bool isUnscaleTime) {
    Log::Info(std::string("Audio: music ducked") + (isUnscaleTime ? " on unscaled time" : ""));
    // Opened again before the music came back: duck from where it is, not from full.
    SetAudioMixerBGMSmoothFocus(Tween::IsRunning(focusTweenId_) ? focus_ : 1, 0, isUnscaleTime);
}

void AudioExtendedManager::SetAudioMixerBGMSmoothToFocus(bool isUnscaleTime) {
    Log::Info(std::string("Audio: music back in focus") + (isUnscaleTime ? " on unscaled time" : ""));
    // If the duck is still running and has come down to 0.4, the music rises from 0.4; otherwise
    // it starts from 0.
    SetAudioMixerBGMSmoothFocus(Tween::IsRunning(focusTweenId_) ? focus_ : 0, 1, isUnscaleTime);
}

AudioSource& AudioExtendedManager::AddAudio2D(GameObject& object, AudioClipRef clip) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 0;
    // Distance has no bearing on a flat sound, but AddAudio3D builds on this source and then
    // changes only the blend and the curve.
    source.maxDistance = kAudio3DMaxDistance;
    source.outputGroup = AudioMixerGroup::SFX;
    source.clip = std::move(clip);
    return source;
}

AudioSource& AudioExtendedManager::AddAudio3D(GameObject& object, AudioClipRef clip) {
    AudioSource& source = AddAudio2D(object, std::move(clip));
    source.spatialBlend = 1;
    source.rolloffCurve = customRollOffCurve;
    return source;
}

void AudioExtendedManager::PlayCue(const TimelineAudioCue& cue, GameObject& at, double /*offset*/,
                                   PlayableDirector& director) {
    // The cue starts whole: it is at most a frame late, and a shot cannot start part-way.
    std::string path = cue.clip;
    // Resolve may clear the path and fills in the clip, so it gets local copies and the cue itself
    // stays unchanged.
    AudioClipRef clip;
    if (!Resolve(path, clip)) return;
    AudioSource* source = nullptr;
    // A source is reused only for the same director on the same object, which lets StopCues
    // silence one timeline without touching another's sounds.
    for (const CueSource& c : cueSources_)
        if (c.director.Get() == &director && c.source.Get() && &c.source->gameObject() == &at)
            source = c.source.Get();
    if (!source) {
        // Entries whose director or source is gone are dropped before a new one is added, which
        // keeps the list from growing with finished timelines.
        std::erase_if(cueSources_, [](const CueSource& c) { return !c.director.Get() || !c.source.Get(); });
        source = cue.output ? &AddAudio3D(at) : &AddAudio2D(at);
        cueSources_.push_back({&director, source});
    }
    Log::Info("Audio: cue " + cue.clip + " on " + at.name());
    source->PlayOneShot(std::move(clip), cue.volume);
}

// The entries stay in the list after stopping, so a later cue from this director on the same
// object finds its source again.
void AudioExtendedManager::StopCues(PlayableDirector& director) {
    for (const CueSource& c : cueSources_)
        if (c.director.Get() == &director)
            if (AudioSource* source = c.source.Get()) source->Stop();
}

}  // namespace nw::game
