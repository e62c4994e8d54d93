#pragma once
// Named sounds and music by AudioName. This first slice plays nothing yet: each request is a log line
// naming what was asked, so runs and tests can see which sounds the game wanted and when; the sound
// records and the music ducking come with the audio issue. The volume settings already reach the
// engine's mixer groups.
#include "game/core/SingletonWithDontDestroyOnLoad.h"
#include "game/presentation/DoorAudio.h"
#include "game/shared/AudioEnums.h"

namespace nw {
class AudioSource;
class GameObject;
}  // namespace nw

namespace nw::game {

class AudioExtendedManager : public SingletonWithDontDestroyOnLoad<AudioExtendedManager> {
public:
    // Created with the run's other persistent managers, before the scene's own managers look for it.
    static constexpr int kExecutionOrder = -850;
    // Metres beyond which a source made by AddAudio3D is silent.
    static constexpr float kAudio3DMaxDistance = 15;

    DoorAudio doorAudio;

    // A fully positional source on `object`, routed to the effects group, holding `clip`.
    AudioSource& AddAudio3D(GameObject& object, AudioClipRef clip = nullptr);
    // Starts the sound from its beginning, fading in over fadedTime seconds when isFaded.
    void Play(AudioName name, bool isFaded = false, float fadedTime = 0);
    // Plays the sound once on top of whatever its source plays; with a fade, as Play.
    void PlayOnShot(AudioName name, bool isFaded = false, float fadedTime = 1);
    // Stops every sound of the group at once.
    void StopAudioType(AudioType type);
    // Ducks the music (focus 1 to 0) or brings it back (0 to 1), on unscaled time when asked.
    void SetAudioMixerBGMSmoothToUnfocus(bool isUnscaleTime);
    void SetAudioMixerBGMSmoothToFocus(bool isUnscaleTime);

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
    static float VolumeToDecibels(float volume);
};

}  // namespace nw::game
