#pragma once
// Plays the game's named sounds. This slice only says what it was asked to play, in a log line; the
// sound records, their sources and the mixer volumes join it later.
//
//   if (auto* audio = AudioExtendedManager::Instance()) audio->Play(AudioName::Voice_HeavyBreathing);
#include "game/core/SingletonWithDontDestroyOnLoad.h"
#include "game/shared/AudioEnums.h"

namespace nw::game {

class AudioExtendedManager : public SingletonWithDontDestroyOnLoad<AudioExtendedManager> {
public:
    // Starts the sound from its beginning; with isFaded it fades in over fadedTime seconds.
    void Play(AudioName name, bool isFaded = false, float fadedTime = 1);
};

}  // namespace nw::game
