#pragma once
// A sound device that pulls blocks from the renderer on its own thread until it is destroyed.
#include <memory>
#include <string>

namespace nw::detail {

class AudioRenderer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
};

// Opens the SDL device (48 kHz float stereo). On failure returns null and says why in `error`.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioRenderer& renderer, const std::string& driver,
                                                int bufferFrames, std::string& error);

}  // namespace nw::detail
