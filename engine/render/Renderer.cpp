/*
 * Fills a renderer's material slots with fresh copies in the order given, so no instance is shared
 * with the sources.
 */
#include "engine/render/Renderer.h"

namespace nw {

void Renderer::SetMaterials(const std::vector<Material>& sources) {
    materials_.clear();
    materials_.reserve(sources.size());
    for (const Material& source : sources) AddMaterial(source);
}

void Renderer::AddMaterial(const Material& source) {
    materials_.push_back(std::make_shared<Material>(source));
}

}  // namespace nw
