#pragma once
// Content registration of the audio manager: the records Sound, AudioClipData, DoorAudio and
// AudioExtendedManagerData (its asset, content/audio/), the AudioExtendedManager component, and the
// check of content/audio/: every AudioName has exactly one sound record with a clip, there is a
// jumpscare sting and every door clip is set.
#include <filesystem>
#include <string>
#include <vector>

namespace nw::content {
class TypeRegistry;
}

namespace nw::game {

struct AudioExtendedManagerData;

struct AudioRecordProblem {
    std::string pointer;  // JSON pointer into the asset
    std::string reason;
};

// Every gap of the asset, in file order; empty when it is complete.
std::vector<AudioRecordProblem> CheckAudioRecords(const AudioExtendedManagerData& data);

void RegisterAudioManagerTypes(content::TypeRegistry& types);

}  // namespace nw::game
