/*
 * Runs the main-thread side of playback: a fixed table of voice slots, the clip cache, and the
 * exchange with the renderer. A source claims a slot through Start; Publish copies the slots and
 * group gains into a snapshot for the renderer, and Collect reads back positions and ended voices.
 * A slot goes from Free to Playing to Releasing, and returns to Free only when the renderer
 * reports that its voice ended, because the renderer reads the clip's samples until then. Slot
 * numbers are reused, so a voice is identified by its slot together with a generation.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/detail/AudioServiceImpl.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/detail/LibraryState.h"
#include "engine/core/Engine.h"

namespace nw {

static_assert(AudioService::kMaxVoices == detail::kMaxVoices);

namespace {

using detail::GainMatrix;

// Builds four gains: the first two feed the left output from the clip's left and right inputs, the
// last two feed the right output. The 2D part keeps the sides apart, and the 3D part mixes both
// inputs equally and is added on top. With volume 1, blend 1, distance gain 0.5 and pan 0.6, g is
// 0.25, so the left entries are 0.25 * 0.4 = 0.1 and the right ones 0.25.
GainMatrix SourceGains(const AudioSource& source, float volumeScale, const Vector3& listenerPosition,
                       const Vector3& listenerRight) {
    const float volume = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f) * volumeScale;
    const float blend =
        std::isfinite(source.spatialBlend) ? std::clamp(source.spatialBlend, 0.0f, 1.0f) : 0.0f;
    GainMatrix m{volume * (1 - blend), 0, 0, volume * (1 - blend)};
    if (blend > 0) {
        const Vector3 toSource = source.transform().position() - listenerPosition;
        const float distance = glm::length(toSource);
        // A source on top of the listener has no direction, and dividing by a distance near zero
        // would give a meaningless pan, so it is centred.
        const float pan =
            distance > 1e-5f ? std::clamp(glm::dot(toSource, listenerRight) / distance, -1.0f, 1.0f) : 0;
        const float g = volume * blend * source.DistanceGain(distance) * 0.5f;  // half from each input side
        const float left = g * std::min(1.0f, 1 - pan), right = g * std::min(1.0f, 1 + pan);
        m[0] += left;
        m[1] += left;
        m[2] += right;
        m[3] += right;
    }
    return m;
}

}  // namespace

// --- main-thread state --------------------------------------------------------------------------------

AudioService::Impl::Impl(Engine& e, AudioServiceOptions o)
    : engine(e), options(std::move(o)), renderer(std::make_unique<detail::AudioRenderer>()) {
    freeSlots.reserve(kMaxVoices);
    // Filled from the highest number down because slots are taken from the back, so slot 0 is
    // handed out first.
    for (int i = kMaxVoices - 1; i >= 0; --i) freeSlots.push_back(i);
    listeners.reserve(8);
    block.resize(2 * 2048);
}

// Claims a slot and returns its number, writing the new generation to the caller. When the table
// is full it returns -1 and leaves the caller's generation as it was; no playing voice is cut to
// make room.
int AudioService::Impl::Start(AudioSource& source, AudioClipRef clip, bool oneShot, float volumeScale,
                              double startSeconds, std::uint32_t& generation) {
    if (freeSlots.empty()) {
        // Warns once per shortage: the flag stays set until Free returns a slot, so a burst of
        // refused sounds writes one line.
        if (!warnedFull)
            engine.log.Write(LogLevel::Warning, "audio: all " + std::to_string(kMaxVoices) +
                                                    " voices are busy; " + source.DebugName() +
                                                    " is not heard");
        warnedFull = true;
        return -1;
    }
    const int index = freeSlots.back();
    freeSlots.pop_back();
    Slot& s = slots[static_cast<std::size_t>(index)];
    s.state = SlotState::Playing;
    // A new generation makes handles from the slot's earlier uses stale, and lets Collect tell old
    // status reports from those of this voice.
    generation = ++s.generation;
    s.oneShot = oneShot;
    s.reported = false;
    s.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    // Seconds become frames of the clip: 1.5 s starts at frame 72000. Negative and non-finite
    // times start at 0.
    s.startFrame = std::isfinite(startSeconds) ? std::max(0.0, startSeconds) * kAudioSampleRate : 0.0;
    s.position = s.startFrame;
    s.source = Ref<AudioSource>(source);
    s.clip = std::move(clip);
    return index;
}

// Only marks the voice for fading; the slot and its clip stay held until Collect sees the end. The
// generation check keeps an old handle from stopping a later sound in the same slot.
void AudioService::Impl::Release(int slot, std::uint32_t generation) {
    if (slot < 0 || slot >= kMaxVoices) return;
    Slot& s = slots[static_cast<std::size_t>(slot)];
    if (s.generation == generation && s.state == SlotState::Playing) s.state = SlotState::Releasing;
}

// Matches by source id rather than by handle, so it also reaches one-shots, whose handles nobody
// keeps.
void AudioService::Impl::ReleaseAllOf(const AudioSource& source) {
    for (Slot& s : slots)
        if (s.state == SlotState::Playing && s.source.Id() == source.Id()) s.state = SlotState::Releasing;
}

// A releasing voice does not count as live, so a stopped source reports itself silent at once,
// even while the fade is still heard.
bool AudioService::Impl::Live(int slot, std::uint32_t generation) const {
    if (slot < 0 || slot >= kMaxVoices) return false;
    const Slot& s = slots[static_cast<std::size_t>(slot)];
    return s.generation == generation && s.state == SlotState::Playing;
}

double AudioService::Impl::PositionFrames(int slot, std::uint32_t generation) const {
    if (!Live(slot, generation)) return 0;
    const Slot& s = slots[static_cast<std::size_t>(slot)];
    // Until the renderer has reported on this generation, s.position is not yet its word, so the
    // requested start is returned.
    return s.reported ? s.position : s.startFrame;
}

bool AudioService::Impl::HasOneShots(const AudioSource& source) const {
    for (const Slot& s : slots)
        if (s.state == SlotState::Playing && s.oneShot && s.source.Id() == source.Id()) return true;
    return false;
}

// Call only once the renderer is done with the voice, since this drops the slot's hold on the
// clip. The generation is left alone; Start raises it on the next use.
void AudioService::Impl::Free(int slot) {
    Slot& s = slots[static_cast<std::size_t>(slot)];
    s.state = SlotState::Free;
    s.source = {};
    s.clip.reset();
    freeSlots.push_back(slot);
    warnedFull = false;
}

AudioListener* AudioService::Impl::Listener() const {
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (AudioListener* l = it->Get(); l && l->isActiveAndEnabled()) return l;
    return nullptr;
}

void AudioService::Impl::Publish() {
    detail::MixSnapshot& snap = renderer->snapshots.Back();
    snap.serial = ++serial;
    snap.groupGains = {mixer.GroupGain(AudioMixerGroup::master), mixer.GroupGain(AudioMixerGroup::SFX),
                       mixer.GroupGain(AudioMixerGroup::BGM), mixer.GroupGain(AudioMixerGroup::Voice)};
    Vector3 listenerPosition(0), listenerRight = math::Right;
    if (AudioListener* l = Listener()) {
        listenerPosition = l->transform().position();
        // SourceGains divides the dot product by the distance alone, so this vector must have
        // length 1 for the pan to be the cosine of the angle.
        listenerRight = glm::normalize(l->transform().right());
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        detail::VoiceParams& p = snap.voices[i];
        if (s.state == SlotState::Free) {
            p.active = false;
            continue;
        }
        const AudioSource* source = s.source.Get();
        // The voice is released rather than freed, so it fades out. The block below is then
        // skipped, and the slot keeps the last gains, group, pitch and loop it had.
        if (!source && s.state == SlotState::Playing) s.state = SlotState::Releasing;  // its object is gone
        if (source) {
            s.gains = SourceGains(*source, s.volumeScale, listenerPosition, listenerRight);
            // The clamp keeps the value within the four group gains of the snapshot.
            s.group = static_cast<std::uint8_t>(std::clamp(static_cast<int>(source->outputGroup), 0, 3));
            s.pitch = std::isfinite(source->pitch) ? std::clamp(source->pitch, 0.05f, 4.0f) : 1.0f;
            // A one-shot ignores the source's loop setting; otherwise it would repeat until
            // stopped.
            s.loop = !s.oneShot && source->loop;
        }
        // The snapshot carries a bare pointer, and it is the slot's clip reference that keeps the
        // samples alive while a voice may read them.
        p.samples = s.clip->samples().data();
        p.frames = static_cast<std::uint32_t>(s.clip->frameCount());
        p.generation = s.generation;
        p.channels = static_cast<std::uint8_t>(s.clip->channels());
        p.group = s.group;
        p.active = true;
        p.releasing = s.state == SlotState::Releasing;
        p.loop = s.loop;
        p.pitch = s.pitch;
        p.startFrame = s.startFrame;
        p.gains = s.gains;
    }
    renderer->snapshots.Publish();
}

void AudioService::Impl::Collect() {
    if (!renderer->statuses.Acquire()) return;
    const detail::RenderStatus& status = renderer->statuses.Front();
    mixedFrames = status.framesRendered;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        const detail::VoiceStatus& v = status.voices[i];
        // A report can be older than the slot's current use. Without the generation check, the end
        // of the previous voice would free the sound that has just started.
        if (s.state == SlotState::Free || v.generation != s.generation) continue;
        s.reported = true;
        s.position = v.position;
        if (v.ended) Free(static_cast<int>(i));  // the mixer is done with its clip
    }
}

// Returns nothing while a device is open, because the device drives the renderer itself. Otherwise
// the order matters: the first Collect takes in pending reports, Publish hands over current
// settings, and the Collect after Render makes voices that ended in this block free on return.
std::span<const float> AudioService::Impl::Mix(int frames) {
    if (device) return {};
    frames = std::max(frames, 0);
    Collect();
    Publish();
    const auto samples = static_cast<std::size_t>(2 * frames);
    // The block only grows, so it can be longer than this mix, and the returned span covers just
    // the frames asked for. Growing may move the memory, which ends the life of earlier spans.
    if (block.size() < samples) block.resize(samples);
    renderer->Render(block.data(), frames);
    blockFrames = frames;
    Collect();
    const std::span<const float> out(block.data(), samples);
    levels = AudioService::Measure(out);
    return out;
}

// --- service ------------------------------------------------------------------------------------------

AudioService::AudioService() : AudioService(*Engine::Current()) {}

AudioService::AudioService(Engine& engine, AudioServiceOptions options)
    : impl_(std::make_unique<Impl>(engine, std::move(options))) {
    if (impl_->options.backend != AudioBackendKind::Sdl) return;
    std::string error;
    impl_->device = detail::OpenSdlAudioDevice(*impl_->renderer, impl_->options.sdlDriver,
                                               impl_->options.sdlBufferFrames, error);
    if (!impl_->device)
        engine.log.Write(LogLevel::Warning,
                         "audio: no sound device (" + error + "); mixing into the null backend");
}

AudioService::~AudioService() {
    impl_->device.reset();  // the callback thread stops before the voices and clips go
}

AudioService& AudioService::Of(Engine& engine) {
    if (auto* service = engine.GetService<AudioService>()) return *service;
    return engine.AddService<AudioService>(engine);
}

AudioMixer& AudioService::mixer() { return impl_->mixer; }
const AudioMixer& AudioService::mixer() const { return impl_->mixer; }

AudioBackendKind AudioService::backend() const {
    return impl_->device ? AudioBackendKind::Sdl : AudioBackendKind::Null;
}

std::span<const float> AudioService::MixBlock(int frames) { return impl_->Mix(frames); }

std::span<const float> AudioService::lastBlock() const {
    return {impl_->block.data(), static_cast<std::size_t>(2 * impl_->blockFrames)};
}

AudioLevels AudioService::lastLevels() const { return impl_->levels; }

// Sums squares in double so that long blocks keep their precision. An empty block returns zero
// levels before the division by the frame count. Left samples of 1 and 0 give a peak of 1 and an
// RMS of sqrt(0.5), about 0.707.
AudioLevels AudioService::Measure(std::span<const float> interleavedStereo) {
    AudioLevels l;
    const std::size_t frames = interleavedStereo.size() / 2;
    if (frames == 0) return l;
    double sumL = 0, sumR = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        const float a = interleavedStereo[2 * f], b = interleavedStereo[2 * f + 1];
        l.peakLeft = std::max(l.peakLeft, std::abs(a));
        l.peakRight = std::max(l.peakRight, std::abs(b));
        sumL += static_cast<double>(a) * a;
        sumR += static_cast<double>(b) * b;
    }
    l.rmsLeft = static_cast<float>(std::sqrt(sumL / static_cast<double>(frames)));
    l.rmsRight = static_cast<float>(std::sqrt(sumR / static_cast<double>(frames)));
    return l;
}

std::uint64_t AudioService::mixedFrames() const {
    // Reading the count takes in pending reports, so this const call can also free ended voices.
    impl_->Collect();
    return impl_->mixedFrames;
}

int AudioService::activeVoiceCount() const { return kMaxVoices - static_cast<int>(impl_->freeSlots.size()); }

AudioListener* AudioService::activeListener() const { return impl_->Listener(); }

void AudioService::OnRender() {
    Impl& m = *impl_;
    if (m.device) {
        m.Collect();
        m.Publish();
        return;
    }
    if (!m.options.mixEachFrame) return;
    // Frames due by the total time so far, so fractions of a frame are never lost or doubled.
    m.mixClock += m.engine.clock.unscaledDeltaTime;
    // The small addend absorbs rounding: a 1/60 s frame is 800 frames, but a product a hair below
    // 800 would be floored to 799.
    const auto due = static_cast<std::uint64_t>(std::floor(m.mixClock * kAudioSampleRate + 1e-6));
    if (due > m.framesDue) {
        // Caps one mix at 16777216 frames, about 350 s, to bound the block's size. framesDue still
        // moves to the full total, so anything above the cap is dropped, not mixed later.
        const auto frames = static_cast<int>(std::min<std::uint64_t>(due - m.framesDue, 1u << 24));
        m.framesDue = due;
        m.Mix(frames);
    }
}

bool AudioService::IsClipLoaded(std::string_view path) const {
    return impl_->clips.find(path) != impl_->clips.end();
}

// The cache key is the path exactly as given, so two spellings of one file are read twice. A
// failed load throws before anything is stored, and the next call tries again.
AudioClipRef AudioService::LoadClip(std::string_view path) {
    if (auto it = impl_->clips.find(path); it != impl_->clips.end()) return it->second;
    detail::LibraryState& library = detail::CurrentLibraryState();
    const std::string displayName = library.DisplayName(library.root() / std::filesystem::path(path));
    std::string extension = std::filesystem::path(path).extension().string();
    // Lowercasing lets ".WAV" count as a WAV file. The unsigned char parameter matters because
    // tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    AudioClipRef clip;
    if (extension == ".wav") {
        const std::string key = detail::NormalizeContentPath(path);
        if (key.empty())
            throw content::ContentError(displayName, "", "bad sound path \"" + std::string(path) + "\"");
        try {
            AudioClip read = AudioClip::FromWavFile(library.root() / key);
            clip = std::make_shared<const AudioClip>(std::string(path), read.channels(),
                                                     std::vector<float>(read.samples()));
        } catch (const AudioFileError& e) {
            throw content::ContentError(displayName, "", e.reason());
        }
    } else {
        const auto recipe = content::LoadAsset<SoundRecipe>(path);
        // Synthesis errors are rethrown as ContentError with the pointer to the offending recipe
        // value, so callers handle one error type for both kinds of sound.
        try {
            clip = std::make_shared<const AudioClip>(AudioClip::FromRecipe(*recipe, std::string(path)));
        } catch (const SoundRecipeError& e) {
            throw content::ContentError(displayName, e.pointer(), e.reason());
        }
    }
    impl_->clips.emplace(std::string(path), clip);
    return clip;
}

}  // namespace nw
