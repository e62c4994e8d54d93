/*
 * Start adds two 3D sources to the object, one shared by both feet and one for the attack, and the
 * animation callbacks play on them. A callback whose source is missing does nothing.
 */
#include "game/enemies/base/DokterAndesAudioController.h"

#include "game/presentation/AudioExtendedManager.h"

namespace nw::game {

void DokterAndesAudioController::Start() {
    AudioExtendedManager* audio = AudioExtendedManager::Instance();
    if (!audio) return;
    walkSource = &audio->AddAudio3D(gameObject());
    attackSource = &audio->AddAudio3D(gameObject(), attackClip);
}

void DokterAndesAudioController::WalkLeftAnimationCallback() {
    // The feet share one source, so each step sets its own clip before playing.
    if (AudioSource* source = walkSource.Get(); source && walkLeftClip) {
        source->clip = walkLeftClip;
        source->Play();
    }
}

void DokterAndesAudioController::WalkRightAnimationCallback() {
    if (AudioSource* source = walkSource.Get(); source && walkRightClip) {
        source->clip = walkRightClip;
        source->Play();
    }
}

void DokterAndesAudioController::AttackAnimationCallback() {
    if (AudioSource* source = attackSource.Get()) source->Play();
}

}  // namespace nw::game
