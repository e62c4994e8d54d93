#include "engine/render/Material.h"

namespace nw {

Material::Material(std::string name, std::string shaderName)
    : name_(std::move(name)), shaderName_(std::move(shaderName)) {}

bool Material::HasProperty(std::string_view property) const {
    return colors_.find(property) != colors_.end() || floats_.find(property) != floats_.end();
}

void Material::SetColor(std::string_view property, const Color& color) {
    if (auto it = colors_.find(property); it != colors_.end()) {
        it->second = color;
    } else {
        colors_.emplace(std::string(property), color);
    }
}

Color Material::GetColor(std::string_view property) const {
    const auto it = colors_.find(property);
    return it == colors_.end() ? Color::Black() : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    if (auto it = floats_.find(property); it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace(std::string(property), value);
    }
}

float Material::GetFloat(std::string_view property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (keywords_.find(keyword) == keywords_.end()) keywords_.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

}  // namespace nw
