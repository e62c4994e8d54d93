/*
 * Gives an enemy its 3D sound sources at Start and plays clips on them from animation callbacks.
 * Start calls the virtual SetAudioSources, so each kind decides which sources it gets. AddAudio,
 * RandomClip and PlayOn carry the shared work, and a missing manager, source or clip ends in
 * silence.
 */
#include "game/enemies/base/EnemyAudioController.h"

#include "engine/core/Random.h"
#include "game/presentation/AudioExtendedManager.h"

namespace nw::game {

void EnemyAudioController::Start() { SetAudioSources(); }

void EnemyAudioController::SetAudioSources() { walkSource = AddAudio(gameObject()); }

void EnemyAudioController::WalkAnimatorCallback() { PlayOn(walkSource, randomWalkClip()); }

AudioClipRef EnemyAudioController::randomWalkClip() const { return RandomClip(walkClips); }

Ref<AudioSource> EnemyAudioController::AddAudio(GameObject& object) {
    AudioExtendedManager* audio = AudioExtendedManager::Instance();
    if (!audio) return {};
    return &audio->AddAudio3D(object);
}

AudioClipRef EnemyAudioController::RandomClip(const std::vector<AudioClipRef>& clips) {
    // No clips gives a null clip, which PlayOn skips.
    if (clips.empty()) return nullptr;
    return clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

void EnemyAudioController::PlayOn(const Ref<AudioSource>& source, const AudioClipRef& clip) {
    AudioSource* s = source.Get();
    // Returning before the assignment leaves the source as it was, so a sound already playing goes
    // on.
    if (!s || !clip) return;
    s->clip = clip;
    s->Play();
}

void PasienAudioController::SetAudioSources() {
    EnemyAudioController::SetAudioSources();
    draggingSource = AddAudio(gameObject());
}

void PasienAudioController::WalkAnimatorCallback() {
    EnemyAudioController::WalkAnimatorCallback();
    // The drag has a source of its own, so it can sound together with the footstep.
    PlayOn(draggingSource, RandomClip(draggingClips));
}

void SusterSiskaAudioController::SetAudioSources() { voiceSource = AddAudio(gameObject()); }

void SusterSiskaAudioController::LaughAnimatorCallback() { PlayOn(voiceSource, RandomClip(laughClips)); }

void SusterSiskaAudioController::ScreamAnimatorCallback() { PlayOn(voiceSource, RandomClip(laughClips)); }

void SusterSiskaAudioController::TeleportAnimatorCallback() { PlayOn(etcSource, teleportClip); }

}  // namespace nw::game
