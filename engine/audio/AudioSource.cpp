/*
 * Turns a component's play, stop and seek calls into voices of the audio service. The source keeps
 * a handle, slot plus generation, for its main play only; one-shots are found by the source's id.
 * The handle may go stale when a voice ends by itself, so each use checks it against the service.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/detail/AudioServiceImpl.h"
#include "engine/core/Engine.h"

namespace nw {

std::string AudioSource::clipPath() const { return clip ? clip->name() : pendingClipPath_; }

// The old clip is dropped before the new one loads, so if LoadClip throws, the source is left
// without a clip.
void AudioSource::SetClipPath(std::string path) {
    pendingClipPath_.clear();
    clip.reset();
    if (path.empty()) return;
    // Content sets this while building; with no audio service yet (the content checker's scratch engine,
    // say) the clip loads when the source wakes.
    if (auto* service = engine().GetService<AudioService>()) {
        clip = service->LoadClip(path);
    } else {
        pendingClipPath_ = std::move(path);
    }
}

void AudioSource::Awake() {
    if (!pendingClipPath_.empty()) {
        std::string path = std::move(pendingClipPath_);
        pendingClipPath_.clear();
        clip = AudioService::Of(engine()).LoadClip(path);
    }
}

// Relies on Awake having run first when the path was pending, since without a clip nothing plays.
void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (engine().GetService<AudioService>()) Stop();
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning(DebugName() + ": cannot play a disabled audio source");
        return;
    }
    auto& impl = *AudioService::Of(engine()).impl_;
    // The old voice fades in its own slot while the new one starts, so a restart needs a second
    // free slot. If none is left, voice_ becomes -1 and the old sound still fades out.
    if (voice_ >= 0) impl.Release(voice_, voiceGeneration_);
    voice_ = impl.Start(*this, clip, false, 1, startTime_, voiceGeneration_);
    // A time set while stopped serves one Play; the next starts from the beginning.
    startTime_ = 0;
}

void AudioSource::PlayOneShot(AudioClipRef oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Warning(DebugName() + ": PlayOneShot was given no clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning(DebugName() + ": cannot play a disabled audio source");
        return;
    }
    std::uint32_t generation = 0;
    // The generation is discarded: one-shots are stopped and queried by source id, never by
    // handle.
    AudioService::Of(engine()).impl_->Start(*this, std::move(oneShotClip), true, volumeScale, 0, generation);
}

void AudioSource::Stop() {
    startTime_ = 0;
    voice_ = -1;
    if (auto* service = engine().GetService<AudioService>()) service->impl_->ReleaseAllOf(*this);
}

bool AudioSource::isPlaying() const {
    auto* service = engine().GetService<AudioService>();
    if (!service) return false;
    return service->impl_->Live(voice_, voiceGeneration_) || service->impl_->HasOneShots(*this);
}

double AudioSource::time() const {
    auto* service = engine().GetService<AudioService>();
    if (service && service->impl_->Live(voice_, voiceGeneration_))
        return service->impl_->PositionFrames(voice_, voiceGeneration_) / kAudioSampleRate;
    return startTime_;
}

void AudioSource::SetTime(double seconds) {
    const double t = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    auto* service = engine().GetService<AudioService>();
    if (service && clip && service->impl_->Live(voice_, voiceGeneration_)) {
        auto& impl = *service->impl_;
        impl.Release(voice_, voiceGeneration_);
        // A voice's start is fixed when it is claimed, so seeking replaces the voice with a new
        // one at t.
        voice_ = impl.Start(*this, clip, false, 1, t, voiceGeneration_);
        return;
    }
    startTime_ = t;
}

// Distances are held to maxDistance, and a non-finite one counts as maxDistance. With no curve and
// a maxDistance of 500, 125 m gives 1 - 125 / 500 = 0.75.
float AudioSource::DistanceGain(float distance) const {
    const float limit = std::max(0.0f, maxDistance);
    const float d = std::clamp(std::isfinite(distance) ? distance : limit, 0.0f, limit);
    if (rolloffCurve.empty()) return limit > 0 ? 1 - d / limit : 0;
    if (d <= rolloffCurve.front().distance) return std::max(0.0f, rolloffCurve.front().gain);
    for (std::size_t i = 1; i < rolloffCurve.size(); ++i) {
        const AudioRolloffPoint& a = rolloffCurve[i - 1];
        const AudioRolloffPoint& b = rolloffCurve[i];
        // The first point at or beyond d closes the segment. Between (0 m, 1) and (10 m, 0.2), d =
        // 5 gives t = 0.5 and a gain of 0.6.
        if (d <= b.distance) {
            const float span = b.distance - a.distance;
            const float t = span > 0 ? (d - a.distance) / span : 1;
            return std::max(0.0f, a.gain + (b.gain - a.gain) * t);
        }
    }
    return std::max(0.0f, rolloffCurve.back().gain);
}

}  // namespace nw
