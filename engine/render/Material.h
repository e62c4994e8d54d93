#pragma once
// A material: a shader name, colour and float properties by name, and shader keywords. Renderers hold
// their own instances, so changing one (a highlight, a dissolve) changes only that renderer.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace nw {

// How a material's emission takes part in global illumination.
NW_ENUM(MaterialGlobalIlluminationFlags, None, RealtimeEmissive, BakedEmissive, EmissiveIsBlack, AnyEmissive)

class Material {
public:
    Material() = default;
    explicit Material(std::string name, std::string shaderName = "Standard");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

    // A property exists once it has been set, as a colour or as a float.
    bool HasProperty(std::string_view property) const;
    void SetColor(std::string_view property, const Color& color);
    // Opaque black when the colour was never set.
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    // 0 when the float was never set.
    float GetFloat(std::string_view property) const;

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
    std::set<std::string, std::less<>> keywords_;
    // A fresh material does not glow.
    MaterialGlobalIlluminationFlags globalIlluminationFlags_ =
        MaterialGlobalIlluminationFlags::EmissiveIsBlack;
};

}  // namespace nw
