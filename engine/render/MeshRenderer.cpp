/*
 * Chooses the mesh to draw and passes colour, texture, emission and shader settings to the first
 * material. Setters reach it through FirstMaterial, which makes one when there is none; the
 * getters defined here use FirstMaterialOrNull and fall back to a default, so reading never adds a
 * material. Work that needs the engine waits for attachment: mesh() looks up the shared primitive
 * on demand, and OnEnable applies a texture kind chosen earlier before joining the render service.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderService.h"

namespace nw {

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
    if (mesh_ || primitive_ == PrimitiveMesh::None) return mesh_;
    // Until the renderer is attached a primitive yields null; nothing is remembered then, so a
    // later call tries again.
    if (!primitiveMesh_ && attached())
        primitiveMesh_ = RenderService::Of(engine()).SharedPrimitive(primitive_);
    return primitiveMesh_;
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    primitive_ = PrimitiveMesh::None;
    primitiveMesh_.reset();
}

void MeshRenderer::SetPrimitive(PrimitiveMesh kind) {
    primitive_ = kind;
    mesh_.reset();
    primitiveMesh_.reset();
}

Material& MeshRenderer::FirstMaterial() {
    if (materials().empty()) AddMaterial(Material("Default"));
    return *material();
}

const Material* MeshRenderer::FirstMaterialOrNull() const {
    return materials().empty() ? nullptr : material().get();
}

Color MeshRenderer::color() const {
    const Material* m = FirstMaterialOrNull();
    return m ? m->color() : Color::White();
}
void MeshRenderer::SetColor(const Color& color) { FirstMaterial().SetMainColor(color); }

void MeshRenderer::SetTexture(GeneratedTexture kind) {
    texture_ = kind;
    if (kind == GeneratedTexture::None) {
        if (!materials().empty()) FirstMaterial().SetMainTexture(nullptr);
        return;
    }
    ApplyTexture();
}

void MeshRenderer::ApplyTexture() {
    // A kind chosen before attachment is just recorded in texture_; OnEnable calls this again once
    // the engine can be reached.
    if (texture_ == GeneratedTexture::None || !attached()) return;
    Material& m = FirstMaterial();
    if (!m.mainTexture()) m.SetMainTexture(RenderService::Of(engine()).SharedTexture(texture_));
}

Vector2 MeshRenderer::textureScale() const {
    const Material* m = FirstMaterialOrNull();
    return m ? m->mainTextureScale() : Vector2(1, 1);
}
void MeshRenderer::SetTextureScale(const Vector2& scale) { FirstMaterial().SetMainTextureScale(scale); }

float MeshRenderer::worldTextureSize() const {
    const Material* m = FirstMaterialOrNull();
    return m ? m->GetFloat(shader::kWorldUV) : 0.0f;
}
void MeshRenderer::SetWorldTextureSize(float metres) { FirstMaterial().SetFloat(shader::kWorldUV, metres); }

float MeshRenderer::glossiness() const {
    const Material* m = FirstMaterialOrNull();
    // The property check tells a glossiness set to 0 from one never set, which reads as 0.2.
    return m && m->HasProperty(shader::kGlossiness) ? m->GetFloat(shader::kGlossiness) : 0.2f;
}
void MeshRenderer::SetGlossiness(float value) { FirstMaterial().SetFloat(shader::kGlossiness, value); }

void MeshRenderer::SetEmissionColor(const Color& color) {
    emissionColor_ = color;
    ApplyEmission();
}

void MeshRenderer::SetEmissionIntensity(float intensity) {
    emissionIntensity_ = std::max(0.0f, intensity);
    ApplyEmission();
}

// Colour and intensity are kept apart from the material because their product cannot be split
// again: (1, 0.5, 0) at intensity 3 is stored as (3, 1.5, 0), with alpha unscaled. Intensity 0
// also switches the keyword off, yet the colour survives for a later increase.
void MeshRenderer::ApplyEmission() {
    Material& m = FirstMaterial();
    const Color c = emissionColor_;
    const float k = emissionIntensity_;
    m.SetColor(shader::kEmissionColor, {c.r * k, c.g * k, c.b * k, c.a});
    if ((c.r > 0 || c.g > 0 || c.b > 0) && k > 0) {
        m.EnableKeyword(shader::kEmissionKeyword);
        m.SetGlobalIlluminationFlags(MaterialGlobalIlluminationFlags::RealtimeEmissive);
    } else {
        m.DisableKeyword(shader::kEmissionKeyword);
        m.SetGlobalIlluminationFlags(MaterialGlobalIlluminationFlags::EmissiveIsBlack);
    }
}

// This method does not hide the namespace of the same name, since lookup before `::` ignores
// functions.
std::string MeshRenderer::shader() const {
    const Material* m = FirstMaterialOrNull();
    return m ? m->shaderName() : std::string(shader::kStandard);
}
void MeshRenderer::SetShader(std::string name) { FirstMaterial().SetShaderName(std::move(name)); }

float MeshRenderer::dissolve() const {
    const Material* m = FirstMaterialOrNull();
    return m ? m->GetFloat(shader::kDissolve) : 0.0f;
}
void MeshRenderer::SetDissolve(float value) { FirstMaterial().SetFloat(shader::kDissolve, value); }

Color MeshRenderer::edgeColor() const {
    const Material* m = FirstMaterialOrNull();
    return m ? m->GetColor(shader::kEdgeColor) : Color::Black();
}
void MeshRenderer::SetEdgeColor(const Color& color) { FirstMaterial().SetColor(shader::kEdgeColor, color); }

Bounds MeshRenderer::worldBounds() const {
    const auto m = mesh();
    const Matrix4 world = transform().localToWorldMatrix();
    if (!m) return {Vector3(world[3]), Vector3(0)};
    const Bounds local = m->bounds();
    // The box of the transformed box: centre moves, extents add up along each world axis.
    const Vector3 centre = Vector3(world * Vector4(local.center, 1));
    const glm::mat3 axes(world);
    Vector3 extents(0);
    // Absolute values stop opposing axes from cancelling. A unit box turned 45 degrees about y
    // gets about 0.354 from each of two axes, so its x and z extents grow from 0.5 to about 0.707.
    for (int i = 0; i < 3; ++i) extents += glm::abs(axes[i] * local.extents[i]);
    return {centre, extents};
}

void MeshRenderer::OnEnable() {
    ApplyTexture();
    RenderService::Of(engine()).Add(*this);
}

void MeshRenderer::OnDisable() {
    // Find may return null, unlike Of, and then there is no service to leave.
    if (RenderService* service = RenderService::Find(engine())) service->Remove(*this);
}

}  // namespace nw
