/*
 * Collects boxes and triangles in local space and, when a bake asks, writes them out in world
 * space as flat arrays. Vertices take three floats, triangles three indices and one area, and
 * callers may pass arrays that already hold other sources' geometry, so indices are shifted by the
 * number of vertices present. Output order is fixed: boxes, then triangles, then colliders.
 */
#include "engine/navigation/NavMeshSource.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace nw {

namespace {
// Corners of the unit cube (-0.5..0.5) and its twelve triangles.
constexpr float kCube[NavMeshSource::kBoxCorners][3] = {
    {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f},
    {-0.5f, 0.5f, -0.5f},  {0.5f, 0.5f, -0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
// Corners 0 to 3 are the bottom and 4 to 7 the top, in the same order around. Two triangles make a
// face: bottom, top, then the four sides.
constexpr int kCubeTriangles[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                                       {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};

void Append(std::vector<float>& out, const Vector3& v) {
    out.push_back(v.x);
    out.push_back(v.y);
    out.push_back(v.z);
}

// A box given by its local-to-world matrix and its local centre and size.
void AppendBox(const Matrix4& toWorld, const Vector3& center, const Quaternion& rotation, const Vector3& size,
               NavMeshArea area, std::vector<float>& outVertices, std::vector<int>& outIndices,
               std::vector<NavMeshArea>& outAreas) {
    // The array counts floats, so 24 floats already there mean 8 vertices and a base of 8.
    const int base = static_cast<int>(outVertices.size() / 3);
    for (const auto& corner : kCube) {
        // Scale, then rotate, then offset, all before the world matrix. With no rotation, corner
        // (0.5, -0.5, 0.5) of a box sized (2, 1, 4) centred at (0, 1, 0) lands at local (1, 0.5,
        // 2).
        const Vector3 local = center + rotation * (Vector3(corner[0], corner[1], corner[2]) * size);
        Append(outVertices, Vector3(toWorld * Vector4(local, 1)));
    }
    for (const auto& tri : kCubeTriangles) {
        outIndices.insert(outIndices.end(), {base + tri[0], base + tri[1], base + tri[2]});
        outAreas.push_back(area);
    }
}
}  // namespace

void NavMeshSource::AddBox(const Vector3& center, const Vector3& size, NavMeshArea area,
                           const Quaternion& rotation) {
    boxes.push_back({center, size, glm::normalize(rotation), area});
}

void NavMeshSource::AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices,
                                 NavMeshArea area) {
    // Read before the insertion, so that the caller's index 0 maps to the first vertex added now.
    // Calls can therefore follow one another, each with its own indices from 0.
    const int base = static_cast<int>(vertices_.size());
    const int count = static_cast<int>(vertices.size());
    // The vertices all stay, even those used by dropped triangles, because removing some would
    // shift the remaining indices.
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    int dropped = 0;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for an empty list. Eight indices
    // give triangles at 0 and 3, and i ends at 6 with two left over, counted below as one more
    // dropped.
    for (; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        indices_.insert(indices_.end(), {base + a, base + b, base + c});
        areas_.push_back(area);
    }
    if (i < indices.size()) ++dropped;
    if (dropped > 0)
        Log::Warning("NavMeshSource on " + gameObject().name() + ": dropped " + std::to_string(dropped) +
                     " malformed triangle(s)");
}

// Leaves fromColliders as it is, so a cleared source can still contribute colliders.
void NavMeshSource::Clear() {
    boxes.clear();
    vertices_.clear();
    indices_.clear();
    areas_.clear();
}

void NavMeshSource::AppendWorldGeometry(std::vector<float>& outVertices, std::vector<int>& outIndices,
                                        std::vector<NavMeshArea>& outAreas) const {
    const Matrix4 toWorld = transform().localToWorldMatrix();
    auto world = [&](const Vector3& local) { return Vector3(toWorld * Vector4(local, 1)); };

    // Boxes go first because NavMeshSurface turns a bad vertex's index back into a box number.
    // Rotations are normalized again since the public list can be filled without AddBox.
    for (const NavMeshBox& box : boxes)
        AppendBox(toWorld, box.center, glm::normalize(box.rotation), box.size, box.area, outVertices,
                  outIndices, outAreas);

    // Taken after the boxes: two of them in empty arrays make 16 vertices, so local index 3 is
    // written as 19.
    const int base = static_cast<int>(outVertices.size() / 3);
    for (const Vector3& v : vertices_) Append(outVertices, world(v));
    for (int index : indices_) outIndices.push_back(base + index);
    outAreas.insert(outAreas.end(), areas_.begin(), areas_.end());
    // After the source's own geometry, so a bad point in it is still found by its index.
    if (fromColliders) {
        for (const BoxCollider* collider : gameObject().GetComponentsInChildren<BoxCollider>()) {
            if (!collider->enabled() || collider->isTrigger()) continue;
            // A collider may sit on a child, so its own transform places it. That matrix already
            // holds its turn, hence the identity rotation.
            AppendBox(collider->transform().localToWorldMatrix(), collider->center(), Quaternion(1, 0, 0, 0),
                      collider->size(), NavMeshArea::NotWalkable, outVertices, outIndices, outAreas);
        }
    }
}

}  // namespace nw
