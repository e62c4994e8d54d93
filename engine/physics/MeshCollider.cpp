/*
 * Owns the triangle data and lends it to the physics code by pointer, so every setter reports a
 * shape change.
 */
#include "engine/physics/MeshCollider.h"

namespace nw {

void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    ShapeChanged();
}

void MeshCollider::SetIndices(std::vector<std::int32_t> indices) {
    indices_ = std::move(indices);
    ShapeChanged();
}

// Replaces both lists before one rebuild, so new indices are not paired with old vertices.
void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.vertices = &vertices_;
    s.indices = &indices_;
    return s;
}

}  // namespace nw
