#include "game/presentation/Credits.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/presentation/AudioExtendedManager.h"

namespace nw::game {
namespace {

// Every sound stops at once, group by group, then `music` starts.
void SwitchMusic(AudioName music) {
    AudioExtendedManager* audio = AudioExtendedManager::Instance();
    if (!audio) return;
    for (AudioType type : EnumValues<AudioType>()) audio->StopAudioType(type);
    audio->Play(music);
}

}  // namespace

void Credits::Awake() { SwitchMusic(AudioName::BGM_saraf); }

void Credits::OnDestroy() { SwitchMusic(AudioName::BGM_MainMenu); }

}  // namespace nw::game

namespace nw::game {

void Credits::CloseCredits() { Destroy(&gameObject()); }

}  // namespace nw::game
