#pragma once
// The enemies' sounds, played when their animations reach a sound event (the events call these
// callbacks by name). The base plays footsteps; the kinds add the patient's infusion stand dragging
// behind him and the nurse's laughter, screams and teleport.
//
//   {"type": "PasienAudioController", "walkClips": ["sounds/enemy-step.json"],
//    "draggingClips": ["sounds/infusion-drag.json"]}
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace nw::game {

class EnemyAudioController : public nw::Component {
public:
    std::vector<AudioClipRef> walkClips;
    Ref<AudioSource> walkSource;

    void Start() override;
    virtual void SetAudioSources();
    // Animation event: a footstep.
    virtual void WalkAnimatorCallback();

    // One of walkClips, each equally likely; none when there are none.
    AudioClipRef randomWalkClip() const;
    // A new 3D source on `object`, without a clip.
    static Ref<AudioSource> AddAudio(GameObject& object);

protected:
    static AudioClipRef RandomClip(const std::vector<AudioClipRef>& clips);
    static void PlayOn(const Ref<AudioSource>& source, const AudioClipRef& clip);
};

// The patient: each footstep also scrapes the infusion stand along.
class PasienAudioController final : public EnemyAudioController {
public:
    std::vector<AudioClipRef> draggingClips;
    Ref<AudioSource> draggingSource;

    void SetAudioSources() override;
    void WalkAnimatorCallback() override;
};

class KadaverAudioController final : public EnemyAudioController {};

// The nurse. Only her voice source is made here: footsteps need a walkSource from the template.
class SusterSiskaAudioController final : public EnemyAudioController {
public:
    std::vector<AudioClipRef> laughClips;
    AudioClipRef teleportClip;
    // A source on the template, for the teleport.
    Ref<AudioSource> etcSource;
    Ref<AudioSource> voiceSource;

    void SetAudioSources() override;
    void LaughAnimatorCallback();
    void ScreamAnimatorCallback();
    void TeleportAnimatorCallback();
};

}  // namespace nw::game
