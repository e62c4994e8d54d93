#pragma once
// Registers the audio component and record types with content, and the check of content/sounds/.
#include "engine/content/TypeRegistry.h"

namespace nw {

// AudioSource ("clip" is a content path: "sounds/footstep.json"), AudioListener, AudioRolloffPoint,
// SoundRecipe with its SoundLayer and SoundEnvelope records; every file under sounds/ must be a recipe
// that synthesizes.
void RegisterAudioTypes(content::TypeRegistry& types);

// What a field naming a sound holds: a recipe ("sounds/footstep.json") or a WAV file.
content::AssetKind SoundAssetKind();

}  // namespace nw
