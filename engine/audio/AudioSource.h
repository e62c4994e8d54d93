#pragma once
// A sound emitter on a game object. Settings are plain fields read by the service at each render phase,
// so changes (volume, pitch, position, group...) apply from the next mixed block.
//
//   spatialBlend 0 is 2D: a mono clip plays at `volume` on both sides, a stereo one keeps its sides.
//   spatialBlend 1 is 3D: the clip (stereo folded to mono) is scaled by DistanceGain(distance to the
//   listener) and panned by the direction's part along the listener's right vector p in [-1, 1]:
//   left gain min(1, 1 - p), right gain min(1, 1 + p), so a source dead ahead is heard at full gain on
//   both sides and one straight to the right only on the right. Values in between blend the two.
//
// Play starts the clip from the beginning (or from a time set while stopped), cutting the clip that
// played. PlayOneShot layers a clip once over whatever plays, at volume x volumeScale, without touching
// the running play; it follows the source's position, group, pitch and mute. Stop silences both (a short
// fade). isPlaying is true while the clip or any one-shot of the source sounds. Disabling the component
// or deactivating its object stops it; enabling it again with playOnAwake set plays the clip again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Component.h"

namespace nw {

class AudioSource final : public Component {
public:
    AudioClipRef clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate, 0.05..4; 2 plays twice as fast (and an octave up)
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;       // silent, but time runs on
    float spatialBlend = 0;  // 0 = 2D, 1 = 3D
    // Gain by distance in metres: linear between points given in increasing distance, the first gain
    // before the first point, the last after the last. Empty: 1 at the source falling linearly to 0 at
    // maxDistance.
    std::vector<AudioRolloffPoint> rolloffCurve;
    float maxDistance = 500;  // beyond it the gain stays at the curve's value there
    AudioMixerGroup outputGroup = AudioMixerGroup::master;

    // The clip by content path (what content files set): loads it through the audio service.
    std::string clipPath() const;
    void SetClipPath(std::string path);

    void Play();
    void PlayOneShot(AudioClipRef oneShotClip, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip of the running play (wrapping when looping); 0 when stopped. Setting it
    // seeks the running play, or is where the next Play starts.
    double time() const;
    void SetTime(double seconds);

    float DistanceGain(float distance) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int voice_ = -1;
    std::uint32_t voiceGeneration_ = 0;
    double startTime_ = 0;
    std::string pendingClipPath_;  // set before an audio service existed; loaded on wake
};

}  // namespace nw
