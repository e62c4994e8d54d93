#pragma once
// A material: a shader name, colour, float, vector and texture properties by name, and shader
// keywords. Renderers hold their own instances, so changing one (a highlight, a dissolve) changes
// only that renderer.
//
// What the shaders read (names as the content and the game use them):
//   "_Color"          base colour (white when never set), gamma-encoded like every colour here
//   "_MainTex"        base texture, multiplied with the colour; "_MainTex_ST" its scale (xy) and offset (zw)
//   "_WorldUV"        metres per texture repeat, projected on the surface's main axis; 0 uses the mesh's UVs
//   "_Glossiness"     0 matt .. 1 wet (specular highlight)
//   "_EMISSION"       keyword: adds "_EmissionColor" (may exceed 1 for a glow)
//   "_Dissolve"       0 whole .. 1 gone, eaten away along a noise pattern; "_EdgeColor" glows on the edge
// Shaders: "Standard" (lit), "Dissolve" (lit; same as Standard, named for the enemies), "Unlit",
// "UI" (unlit, no fog). A shader name containing "Unlit" is unlit.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace nw {

class Texture;

// How a material's emission takes part in global illumination.
NW_ENUM(MaterialGlobalIlluminationFlags, None, RealtimeEmissive, BakedEmissive, EmissiveIsBlack, AnyEmissive)

namespace shader {
inline constexpr const char* kColor = "_Color";
inline constexpr const char* kMainTex = "_MainTex";
inline constexpr const char* kMainTexST = "_MainTex_ST";
inline constexpr const char* kWorldUV = "_WorldUV";
inline constexpr const char* kGlossiness = "_Glossiness";
inline constexpr const char* kEmissionKeyword = "_EMISSION";
inline constexpr const char* kEmissionColor = "_EmissionColor";
inline constexpr const char* kDissolve = "_Dissolve";
inline constexpr const char* kEdgeColor = "_EdgeColor";
inline constexpr const char* kStandard = "Standard";
inline constexpr const char* kDissolveShader = "Dissolve";
inline constexpr const char* kUnlit = "Unlit";
inline constexpr const char* kUI = "UI";
}  // namespace shader

class Material {
public:
    Material() = default;
    explicit Material(std::string name, std::string shaderName = "Standard");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

    // A property exists once it has been set, as a colour, a float, a vector or a texture.
    bool HasProperty(std::string_view property) const;
    void SetColor(std::string_view property, const Color& color);
    // Opaque black when the colour was never set.
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    // 0 when the float was never set.
    float GetFloat(std::string_view property) const;
    void SetVector(std::string_view property, const Vector4& value);
    // Zero when the vector was never set.
    Vector4 GetVector(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    // None when never set.
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;

    // The base colour ("_Color"); white when never set.
    Color color() const;
    void SetMainColor(const Color& color) { SetColor(shader::kColor, color); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(shader::kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> texture) {
        SetTexture(shader::kMainTex, std::move(texture));
    }
    // "_MainTex_ST": scale (1, 1) and offset (0, 0) when never set.
    Vector2 mainTextureScale() const;
    Vector2 mainTextureOffset() const;
    void SetMainTextureScale(const Vector2& scale);
    void SetMainTextureOffset(const Vector2& offset);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& enabledKeywords() const { return keywords_; }

    MaterialGlobalIlluminationFlags globalIlluminationFlags() const { return globalIlluminationFlags_; }
    void SetGlobalIlluminationFlags(MaterialGlobalIlluminationFlags flags) {
        globalIlluminationFlags_ = flags;
    }

private:
    std::string name_;
    std::string shaderName_ = "Standard";
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
    // A fresh material does not glow.
    MaterialGlobalIlluminationFlags globalIlluminationFlags_ =
        MaterialGlobalIlluminationFlags::EmissiveIsBlack;
};

}  // namespace nw
