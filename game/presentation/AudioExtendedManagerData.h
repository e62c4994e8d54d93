#pragma once
// The audio manager's configuration as a content asset: a sound record per AudioName, the jumpscare
// stings, the door clips and the distance curve of the 3D sources it hands out.
//
//   {"type": "AudioExtendedManagerData",
//    "sounds": [{"audioName": "SFX_Medkit", "clip": "sounds/medkit.json", "audioType": "SFX"}, ...],
//    "jumpscareAudioClips": [{"clip": "sounds/sting-a.json"}, ...],
//    "doorAudio": {"openClip": "sounds/door_open.json", ...},
//    "customRollOffCurve": [{"distance": 0, "gain": 1}, {"distance": 15, "gain": 0}]}
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "game/presentation/DoorAudio.h"
#include "game/presentation/Sound.h"

namespace nw::game {

// A clip named by its content path, read the first time it plays unless code set `audioClip`.
struct AudioClipData {
    std::string clip;
    AudioClipRef audioClip;
};

struct AudioExtendedManagerData {
    static constexpr std::string_view kAsset = "audio/audio-extended-manager.json";
    std::vector<Sound> sounds;
    std::vector<AudioClipData> jumpscareAudioClips;
    DoorAudio doorAudio;
    std::vector<AudioRolloffPoint> customRollOffCurve;
};

}  // namespace nw::game
