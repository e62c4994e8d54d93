#pragma once
// Triangle geometry: positions, normals, texture coordinates and an index list. Front faces wind
// clockwise as seen from outside (normal = cross(b - a, c - a)), as the level tools expect.
//
//   auto wall = std::make_shared<Mesh>();
//   wall->SetVertices({...}); wall->SetUV({...}); wall->SetTriangles({0, 1, 2, 0, 2, 3});
//   wall->RecalculateNormals();
//   renderer.SetMesh(wall);
//
// The primitives match the usual editor sizes: a 1 m box, a 10 m plane facing up, a 1 m quad facing
// -Z, a cylinder and a capsule 2 m tall with radius 0.5, a sphere of radius 0.5.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace nw {

NW_ENUM(PrimitiveMesh, None, Box, Plane, Quad, Cylinder, Capsule, Sphere)

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

    // Setting the positions recomputes the bounds. Normals and UVs missing at draw time count as
    // zero (UVs) or are recalculated (normals).
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUV(std::vector<Vector2> uv);
    // Three indices a triangle; indices past the vertex list are refused (the list is left empty and
    // a warning logged).
    void SetTriangles(std::vector<std::uint32_t> triangles);
    void Clear();
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Appends another mesh transformed by `matrix` (the level builder merges pieces this way).
    void Append(const Mesh& other, const Matrix4& matrix);

    // Changes with every edit; backends re-upload on a change.
    std::uint64_t version() const { return version_; }

    static std::shared_ptr<Mesh> CreateBox(const Vector3& size = {1, 1, 1});
    static std::shared_ptr<Mesh> CreatePlane(const Vector2& size = {10, 10}, int segments = 10);
    static std::shared_ptr<Mesh> CreateQuad(const Vector2& size = {1, 1});
    static std::shared_ptr<Mesh> CreateCylinder(float radius = 0.5f, float height = 2, int segments = 24);
    static std::shared_ptr<Mesh> CreateCapsule(float radius = 0.5f, float height = 2, int segments = 24,
                                               int ringsPerCap = 6);
    static std::shared_ptr<Mesh> CreateSphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // The primitive at its default size; none for PrimitiveMesh::None.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveMesh kind);

private:
    void Touch() { ++version_; }

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace nw
