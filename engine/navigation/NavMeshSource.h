#pragma once
// Static level geometry for the navigation bake: boxes and triangles in the object's local space (world
// space when the object sits at the origin unrotated and unscaled), each with an area. A surface's bake
// takes every active, enabled source. Triangles count from both sides, so their winding does not matter.
//
// A prop marks itself as a blocker with fromColliders: the bake then also takes every enabled, solid
// box collider of the source's object and its active descendants, where it stands at bake time, as a
// not-walkable box (a bed, a locker, a desk), so agents path around it.
//
//   {"type": "NavMeshSource", "fromColliders": true}
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshTypes.h"

namespace nw {

struct NavMeshBox {
    Vector3 center{0};
    Vector3 size{1};
    Quaternion rotation{1, 0, 0, 0};
    NavMeshArea area = NavMeshArea::Walkable;
};

class NavMeshSource final : public Component {
public:
    static constexpr std::size_t kBoxCorners = 8;  // vertices each box appends, before the triangles'

    std::vector<NavMeshBox> boxes;
    bool fromColliders = false;

    void AddBox(const Vector3& center, const Vector3& size, NavMeshArea area = NavMeshArea::Walkable,
                const Quaternion& rotation = Quaternion(1, 0, 0, 0));
    // Indices out of range, and a trailing incomplete triangle, are dropped with a warning.
    void AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices,
                      NavMeshArea area = NavMeshArea::Walkable);
    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<NavMeshArea>& triangleAreas() const { return areas_; }

    // Boxes and triangles in world space, appended as (x, y, z) vertices, index triples and areas.
    void AppendWorldGeometry(std::vector<float>& outVertices, std::vector<int>& outIndices,
                             std::vector<NavMeshArea>& outAreas) const;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    std::vector<NavMeshArea> areas_;
};

}  // namespace nw
