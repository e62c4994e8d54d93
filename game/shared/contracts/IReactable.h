#pragma once
// What the on-screen interact button shows while the object is aimed at (an icon and a label), and the
// materials that glow while the player is near it.
#include <string>

#include "game/shared/contracts/MaterialList.h"

namespace nw::ui {
struct Sprite;
}

namespace nw::game {

class IReactable {
public:
    virtual ~IReactable() = default;

    virtual ui::Sprite ReactableImage() const = 0;
    // The object's own list, read every frame by the highlight: kept by the object, not built per call.
    virtual const MaterialList& GetMaterials() const = 0;
    // Empty for no label.
    virtual std::string ContextName() const = 0;
};

}  // namespace nw::game
