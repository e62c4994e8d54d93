#pragma once
// Named sounds and music by AudioName: each configured Sound gets its own source on the manager's
// object, routed to its group's mixer stage. Fades run on scaled time (they pause with the game);
// the music ducking ("FocusBGM") runs on unscaled time when asked, so it moves while the phone pauses
// the game. Also hands out ready-made sources to doors, enemies and subtitles, plays the jumpscare
// stings and the timelines' audio cues.
//
// The records come from `soundsAsset` (AudioExtendedManagerData) when a content library is attached
// and code set none. A clip is synthesized (or read) the first time its sound is asked for, so a scene
// pays only for the sounds it plays; the audio service keeps it from then on. A scene may list in
// `preloadSounds` what it plays from its first frame (its ambience): loaded asynchronously, the
// scene's own copy of the manager synthesizes those in the load's slices, behind the loading cover,
// before it wakes and gives way to the surviving manager. Door clips are read with the asset, since
// doors take them at creation.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Sequence.h"
#include "engine/timeline/TimelineAudio.h"
#include "game/core/SingletonWithDontDestroyOnLoad.h"
#include "game/presentation/AudioExtendedManagerData.h"
#include "game/presentation/DoorAudio.h"
#include "game/presentation/Sound.h"
#include "game/shared/AudioEnums.h"

namespace nw {
class AudioSource;
class GameObject;
class PlayableDirector;
}  // namespace nw

namespace nw::game {

class AudioExtendedManager : public SingletonWithDontDestroyOnLoad<AudioExtendedManager>,
                             public ITimelineAudio,
                             public SceneLoadWork {
public:
    // Created with the run's other persistent managers, before the scene's own managers look for it.
    static constexpr int kExecutionOrder = -850;
    // Metres beyond which a source made by AddAudio2D or AddAudio3D is silent.
    static constexpr float kAudio3DMaxDistance = 15;
    // Seconds the music takes to duck or come back.
    static constexpr float kSmoothFocusSeconds = 1;
    // Decibels of a group at setting 0, and of the music fully out of focus.
    static constexpr float kMinVolumeDecibels = -40;
    static constexpr float kMinFocusDecibels = -50;
    static constexpr std::string_view kSoundNotFound = "Data sound tidak ditemukan";

    std::string soundsAsset = std::string(AudioExtendedManagerData::kAsset);
    std::vector<AudioName> preloadSounds;
    DoorAudio doorAudio;
    AudioMixerGroupData audioMixerGroupData;
    std::vector<AudioRolloffPoint> customRollOffCurve;
    Ref<AudioSource> jumpscareAudio;
    std::vector<AudioClipData> jumpscareAudioClips;
    std::vector<Sound> sounds;
    // Index into `sounds` per AudioName (in declaration order), -1 for a name without a record.
    std::vector<int> soundDictionary;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // One sound of `preloadSounds` per call.
    bool ContinueSceneLoad() override;

    // The record playing under `name`, or none.
    Sound* FindSound(AudioName name);

    // Starts the sound from its beginning, fading in over fadedTime seconds when isFaded.
    void Play(AudioName name, bool isFaded = false, float fadedTime = 0);
    // Plays the sound once on top of whatever its source plays; with a fade, as Play.
    void PlayOnShot(AudioName name, bool isFaded = false, float fadedTime = 1);
    // Stops the sound at once, or fades it out over fadedTime seconds and then stops it.
    void Stop(AudioName name, bool isFaded = false, float fadedTime = 1);
    // Stops every sound of the group at once.
    void StopAudioType(AudioType type);
    // Stops every sound, the stings and the timeline cues at once.
    void StopAll();
    // One of the jumpscare clips, each equally likely, as a shot on `jumpscareAudio`.
    void PlayJumpscare();

    // The stored settings (0 to 1) applied to their mixer groups, and the same for a value given.
    void SetAudioMixerBGMVolume();
    void SetAudioMixerSFXVolume();
    void SetAudioMixerVoiceVolume();
    void SetAudioMixerBGMVolume(float volume);
    void SetAudioMixerSFXVolume(float volume);
    void SetAudioMixerVoiceVolume(float volume);
    // Writes a setting value to the group's volume: below 0 gives -40 dB, else min(v, 1) * 40 - 40,
    // so the setting never mutes a group entirely.
    void SetAudioMixerVolume(AudioType group, float volume);
    // Writes raw decibels to a parameter of the mixer.
    void SetAudioMixerParam(AudioType group, float value, std::string_view param);
    static float VolumeToDecibels(float volume);

    // Music focus f (1 in focus, 0 ducked) to "FocusBGM": below 0 gives -50 dB, else min(f, 1) * 50 - 50.
    void SetAudioMixerBGMFocus(float value);
    static float FocusToDecibels(float value);
    // Tweens the focus over a second (ease in-out), on unscaled time when asked; a later request
    // replaces a running one. Ducking and restoring start from where a running request left the music.
    void SetAudioMixerBGMSmoothFocus(float from, float to, bool isUnscaleTime);
    void SetAudioMixerBGMSmoothToUnfocus(bool isUnscaleTime);
    void SetAudioMixerBGMSmoothToFocus(bool isUnscaleTime);

    // A source on `object` that does not play on creation, heard up to 15 m, routed to the effects
    // group, holding `clip`: fully 2D, or fully positional along `customRollOffCurve`.
    AudioSource& AddAudio2D(GameObject& object, AudioClipRef clip = nullptr);
    AudioSource& AddAudio3D(GameObject& object, AudioClipRef clip = nullptr);

    // Timeline audio cues: played as shots on a source of the cue's object (positional when the cue
    // names an output), silenced when their director stops.
    void PlayCue(const TimelineAudioCue& cue, GameObject& source, double offset,
                 PlayableDirector& director) override;
    void StopCues(PlayableDirector& director) override;

private:
    struct CueSource {
        Ref<PlayableDirector> director;
        Ref<AudioSource> source;
    };
    // What a sound's running fades check each frame: a later start or stop ends them.
    struct FadeState {
        unsigned fadeIns = 0;
        unsigned fadeOuts = 0;
    };

    void LoadRecords();
    void CreateSources();
    void BuildDictionary();
    // The sound to start under `name`, its clip ready; none (logged) when it cannot play.
    Sound* Startable(AudioName name);
    AudioClipRef Resolve(std::string& path, AudioClipRef& clip);
    Sequence FadeIn(std::size_t index, float fadedTime, unsigned generation);
    Sequence FadeOut(std::size_t index, float fadedTime, unsigned generation);

    std::vector<FadeState> fades_;
    std::vector<CueSource> cueSources_;
    std::size_t preloaded_ = 0;
    int focusTweenId_ = 0;
    float focus_ = 1;  // the focus last written
};

}  // namespace nw::game
