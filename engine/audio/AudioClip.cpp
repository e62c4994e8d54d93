/*
 * Checks a clip's layout as it is made, the channel count first, because the remainder taken after
 * it would divide by zero for 0 channels.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace nw {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
    if (channels != 1 && channels != 2) throw std::invalid_argument("an audio clip has 1 or 2 channels");
    if (samples_.size() % static_cast<std::size_t>(channels))
        throw std::invalid_argument("a stereo clip needs an even number of samples");
}

}  // namespace nw
