#pragma once
// An object that glows and shows the interact icon while near or aimed at, and does nothing when used.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/shared/contracts/IReactable.h"

namespace nw::game {

class ReactableController : public nw::Component, public IReactable {
public:
    // Configured: whose materials glow.
    std::vector<Ref<MeshRenderer>> mainMeshRenderers;
    // Gathered from mainMeshRenderers at creation.
    MaterialList materials;

    void Awake() override;

    ui::Sprite ReactableImage() const override;
    const MaterialList& GetMaterials() const override { return materials; }
    // No label.
    std::string ContextName() const override { return {}; }
};

}  // namespace nw::game
