#pragma once
// One named sound: its clip, the group it plays through and how it plays. The audio manager gives each
// its own source at creation.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/shared/AudioEnums.h"

namespace nw::game {

struct Sound {
    // Content names the clip by path ("sounds/medkit.json"); it is synthesized or read the first time
    // the sound is asked for, unless code has set `clip` itself.
    std::string clipPath;
    AudioClipRef clip;
    AudioName audioName = AudioName::BGM_HauntedHospital;
    float pitch = 1;
    bool loop = false;
    // A start request is ignored while the sound is already playing.
    bool isSingleUsed = false;
    AudioType audioType = AudioType::SFX;
    Ref<AudioSource> source;
};

// The mixer groups the sounds play through; the engine's mixer has exactly these.
struct AudioMixerGroupData {
    AudioMixerGroup master = AudioMixerGroup::master;
    AudioMixerGroup SFX = AudioMixerGroup::SFX;
    AudioMixerGroup BGM = AudioMixerGroup::BGM;
    AudioMixerGroup Voice = AudioMixerGroup::Voice;
};

}  // namespace nw::game
