#pragma once
// A sound clip field of a component, named in content by the clip's path ("sounds/step-left.json");
// "" for none. The content checker builds objects without a library and opens the path itself, so the
// clip is only read when a library is there to read it from.
//
//   ClipField(types.Component<Door>("Door"), "openClip", &Door::openClip);
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioContentTypes.h"
#include "engine/audio/AudioService.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Engine.h"

namespace nw::game {

template <class T>
void ClipField(content::ComponentRegistration<T>& registration, std::string name, AudioClipRef T::*member) {
    registration.AssetProperty(
        std::move(name), [member](const T& c) { return c.*member ? (c.*member)->name() : std::string(); },
        [member](T& c, std::string path) {
            c.*member = path.empty() || !content::HasLibrary()
                            ? nullptr
                            : AudioService::Of(*Engine::Current()).LoadClip(path);
        },
        SoundAssetKind());
}

}  // namespace nw::game
