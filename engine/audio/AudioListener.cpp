#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/detail/AudioServiceImpl.h"
#include "engine/core/Engine.h"

namespace nw {

void AudioListener::OnEnable() {
    auto& listeners = AudioService::Of(engine()).impl_->listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), Ref<AudioListener>(this)),
                    listeners.end());
    listeners.push_back(Ref<AudioListener>(this));
}

void AudioListener::OnDisable() {
    if (auto* service = engine().GetService<AudioService>()) {
        auto& listeners = service->impl_->listeners;
        // Dead entries go too, so the list never grows with listeners destroyed long ago.
        std::erase_if(listeners, [this](const Ref<AudioListener>& l) { return !l || l.Get() == this; });
    }
}

}  // namespace nw
