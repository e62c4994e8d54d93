#pragma once
// A static triangle mesh (level geometry). Both faces of a triangle collide. It never becomes the
// shape of a dynamic rigid body; on an object with one it only follows the transform.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace nw {

class MeshCollider final : public Collider {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<std::int32_t>& indices() const { return indices_; }  // three per triangle
    void SetVertices(std::vector<Vector3> vertices);
    void SetIndices(std::vector<std::int32_t> indices);
    void SetMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> indices);
    ColliderShape shape() const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<std::int32_t> indices_;
};

}  // namespace nw
