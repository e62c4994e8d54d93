#pragma once
// The run's story manager. This first slice hands shared configured values to other components: the
// run's player, the layer masks the player aims and highlights with and the two icons the aim shows
// (use it, take it), read at creation from a small data asset ({"type": "DataManagerSharedValues",
// ...}) when a content library is attached. The story steps, the player's spawning and the checkpoints
// come with the story issue, which keeps these fields.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Sprite.h"
#include "game/core/SingletonWithDontDestroyOnLoad.h"

namespace nw::game {

class PlayerController;

// The asset's record: one mask per field of DataManager of the same name, and the generated
// textures of its two sprites.
struct DataManagerSharedValues {
    std::int32_t environmentMask = static_cast<std::int32_t>(physics::kDefaultRaycastLayers);
    std::int32_t itemAndReactableMask = 0;
    std::int32_t itemMask = 0;
    GeneratedTexture interactSprite = GeneratedTexture::None;
    GeneratedTexture takeItemSprite = GeneratedTexture::None;
};

class DataManager : public SingletonWithDontDestroyOnLoad<DataManager> {
public:
    // What the player's use and tap rays, its carried props and its aim label hit.
    std::int32_t environmentMask = static_cast<std::int32_t>(physics::kDefaultRaycastLayers);
    // What the highlight sphere lights: takeable items and reactable objects.
    std::int32_t itemAndReactableMask = 0;
    // What the take-item ray hits.
    std::int32_t itemMask = 0;

    // Empty keeps the fields as configured.
    std::string sharedValuesAsset = "data/shared-values.json";

    // The run's one player.
    Ref<PlayerController> playerController;
    // The aim's icon over what can be used (the interact button's), and over takeable items.
    ui::Sprite interactSprite;
    ui::Sprite takeItemSprite;

    void Awake() override;
};

}  // namespace nw::game
