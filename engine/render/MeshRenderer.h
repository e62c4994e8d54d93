#pragma once
// Draws a mesh with the renderer's materials (the first material covers the whole mesh). The mesh is
// either given (SetMesh: level geometry, merged pieces) or one of the primitives, shared by every
// renderer of that kind.
//
// The material values below read and write the first material, made when missing, so content can
// describe a renderer in one place:
//   {"type": "MeshRenderer", "mesh": "Box", "color": [0.6, 0.6, 0.55], "texture": "Tiles",
//    "worldTextureSize": 1.5, "emissionColor": [0, 0, 0]}
#include <memory>
#include <string>

#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureGenerator.h"

namespace nw {

class MeshRenderer : public Renderer {
public:
    // The given mesh, else the shared primitive; none when neither is set.
    std::shared_ptr<Mesh> mesh() const;
    // Clears the primitive kind.
    void SetMesh(std::shared_ptr<Mesh> mesh);
    PrimitiveMesh primitive() const { return primitive_; }
    // Clears a given mesh.
    void SetPrimitive(PrimitiveMesh kind);

    Color color() const;
    void SetColor(const Color& color);
    GeneratedTexture texture() const { return texture_; }
    // Puts the generated texture (shared by every renderer asking for that kind) in "_MainTex".
    void SetTexture(GeneratedTexture kind);
    Vector2 textureScale() const;
    void SetTextureScale(const Vector2& scale);
    float worldTextureSize() const;
    void SetWorldTextureSize(float metres);
    float glossiness() const;
    void SetGlossiness(float value);
    // "_EmissionColor" is the colour times the intensity (content colours stop at 1; a glow goes
    // beyond). Black switches "_EMISSION" off; any other colour switches it on.
    Color emissionColor() const { return emissionColor_; }
    void SetEmissionColor(const Color& color);
    float emissionIntensity() const { return emissionIntensity_; }
    void SetEmissionIntensity(float intensity);
    std::string shader() const;
    void SetShader(std::string name);
    float dissolve() const;
    void SetDissolve(float value);
    Color edgeColor() const;
    void SetEdgeColor(const Color& color);

    // The mesh's bounds in world space (an empty box at the object when there is no mesh).
    Bounds worldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Material& FirstMaterial();
    const Material* FirstMaterialOrNull() const;
    bool attached() const { return serial() != 0; }
    void ApplyTexture();
    void ApplyEmission();

    std::shared_ptr<Mesh> mesh_;
    PrimitiveMesh primitive_ = PrimitiveMesh::None;
    mutable std::shared_ptr<Mesh> primitiveMesh_;  // the service's shared one, once looked up
    GeneratedTexture texture_ = GeneratedTexture::None;
    Color emissionColor_ = Color::Black();
    float emissionIntensity_ = 1;
};

}  // namespace nw
