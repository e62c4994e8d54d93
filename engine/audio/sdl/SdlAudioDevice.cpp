// The SDL sound device: 48 kHz float stereo; SDL's callback thread pulls blocks from the renderer.
#include <SDL.h>

#if defined(NIGHTWARD_QUIET_ALSA)
#include <alsa/asoundlib.h>
#endif

#include "engine/audio/detail/AudioDevice.h"
#include "engine/audio/detail/AudioRenderer.h"

namespace nw::detail {

namespace {

void Callback(void* user, Uint8* stream, int length) {
    static_cast<AudioRenderer*>(user)->Render(reinterpret_cast<float*>(stream),
                                              length / static_cast<int>(2 * sizeof(float)));
}

#if defined(NIGHTWARD_QUIET_ALSA)
// Without a sound card ALSA prints a dozen lines of its own to stderr while SDL probes it; the one line
// the service logs says all there is to say.
void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}
struct QuietAlsa {
    QuietAlsa() { snd_lib_error_set_handler(&SilentAlsa); }
    ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }
};
#else
struct QuietAlsa {};
#endif

class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(SDL_AudioDeviceID id) : id_(id) { SDL_PauseAudioDevice(id_, 0); }
    ~SdlAudioDevice() override {
        SDL_CloseAudioDevice(id_);  // returns once the callback has finished
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    SDL_AudioDeviceID id_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioRenderer& renderer, const std::string& driver,
                                                int bufferFrames, std::string& error) {
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!driver.empty() && (!SDL_GetCurrentAudioDriver() || driver != SDL_GetCurrentAudioDriver())) {
        if (SDL_AudioInit(driver.c_str()) != 0) {
            error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames > 0 && bufferFrames <= 8192 ? bufferFrames : 512);
    want.callback = &Callback;
    want.userdata = &renderer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device needs, so the callback always gets this.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudioDevice>(id);
}

}  // namespace nw::detail
