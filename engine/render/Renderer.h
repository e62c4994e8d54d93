#pragma once
// Base of the components that draw something. Each renderer holds its own material instances.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace nw {

class Renderer : public Component {
public:
    // This renderer's own instances, in slot order; changes to them show on this renderer only.
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    // The first material, or none when the renderer has no material.
    std::shared_ptr<Material> material() const { return materials_.empty() ? nullptr : materials_.front(); }
    // Copies the given materials into fresh instances owned by this renderer.
    void SetMaterials(const std::vector<Material>& sources);
    void AddMaterial(const Material& source);

    bool castShadows = true;

private:
    std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace nw
