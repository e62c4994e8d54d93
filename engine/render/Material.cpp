/*
 * Stores shader properties by name in four maps, one per value type, beside a set of enabled
 * keywords. Setters overwrite or insert through one helper; getters return a default for a missing
 * name and insert nothing, so reading never makes a property exist. The main colour and texture
 * accessors work on the same maps under fixed names.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace nw {

namespace {
template <class Map, class Value>
void Put(Map& map, std::string_view key, Value&& value) {
    // The maps compare with std::less<>, so the lookup takes the string_view as it is; a
    // std::string is built only for a new key.
    if (auto it = map.find(key); it != map.end()) {
        it->second = std::forward<Value>(value);
    } else {
        map.emplace(std::string(key), std::forward<Value>(value));
    }
}
}  // namespace

Material::Material(std::string name, std::string shaderName)
    : name_(std::move(name)), shaderName_(std::move(shaderName)) {}

bool Material::HasProperty(std::string_view property) const {
    // One name may sit in several maps at once, since setting it as one type leaves the others
    // alone. A texture set to null still counts as present.
    return colors_.find(property) != colors_.end() || floats_.find(property) != floats_.end() ||
           vectors_.find(property) != vectors_.end() || textures_.find(property) != textures_.end();
}

void Material::SetColor(std::string_view property, const Color& color) { Put(colors_, property, color); }

Color Material::GetColor(std::string_view property) const {
    const auto it = colors_.find(property);
    return it == colors_.end() ? Color::Black() : it->second;
}

void Material::SetFloat(std::string_view property, float value) { Put(floats_, property, value); }

float Material::GetFloat(std::string_view property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetVector(std::string_view property, const Vector4& value) { Put(vectors_, property, value); }

Vector4 Material::GetVector(std::string_view property) const {
    const auto it = vectors_.find(property);
    return it == vectors_.end() ? Vector4(0) : it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    Put(textures_, property, std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

Color Material::color() const {
    const auto it = colors_.find(shader::kColor);
    // White leaves a multiplied texture unchanged, whereas GetColor falls back to black for the
    // same missing entry.
    return it == colors_.end() ? Color::White() : it->second;
}

Vector2 Material::mainTextureScale() const {
    const auto it = vectors_.find(shader::kMainTexST);
    return it == vectors_.end() ? Vector2(1, 1) : Vector2(it->second.x, it->second.y);
}

Vector2 Material::mainTextureOffset() const {
    const auto it = vectors_.find(shader::kMainTexST);
    return it == vectors_.end() ? Vector2(0, 0) : Vector2(it->second.z, it->second.w);
}

void Material::SetMainTextureScale(const Vector2& scale) {
    // Scale and offset share one vector, so the other half is read back before writing: scale (2,
    // 3) on a fresh material stores (2, 3, 0, 0).
    const Vector2 offset = mainTextureOffset();
    SetVector(shader::kMainTexST, {scale.x, scale.y, offset.x, offset.y});
}

void Material::SetMainTextureOffset(const Vector2& offset) {
    // A missing vector reads as scale (1, 1), so setting only the offset does not collapse the
    // texture to scale 0.
    const Vector2 scale = mainTextureScale();
    SetVector(shader::kMainTexST, {scale.x, scale.y, offset.x, offset.y});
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
