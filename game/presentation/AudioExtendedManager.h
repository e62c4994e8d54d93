#pragma once
// Named sounds and music by AudioName. This first slice plays nothing yet: each request is a log line
// naming what was asked, so runs and tests can see which sounds the game wanted and when; the sound
// records, the mixer groups and the music ducking come with the audio issue.
#include "game/core/SingletonWithDontDestroyOnLoad.h"
#include "game/shared/AudioEnums.h"

namespace nw::game {

class AudioExtendedManager : public SingletonWithDontDestroyOnLoad<AudioExtendedManager> {
public:
    // Starts the sound from its beginning, fading in over fadedTime seconds when isFaded.
    void Play(AudioName name, bool isFaded = false, float fadedTime = 0);
    // Stops every sound of the group at once.
    void StopAudioType(AudioType type);
    // Ducks the music (focus 1 to 0) or brings it back (0 to 1), on unscaled time when asked.
    void SetAudioMixerBGMSmoothToUnfocus(bool isUnscaleTime);
    void SetAudioMixerBGMSmoothToFocus(bool isUnscaleTime);
};

}  // namespace nw::game
