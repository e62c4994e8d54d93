// Procedural meshes: sizes, outward-facing windings, normals; meshes from vertex data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Mesh.h"

namespace nw {
namespace {

// Checks mesh geometry on plain vertex and index data, without an engine or a window. Each
// PrimitiveCase gives a shape, its expected size and how to tell its outside, and one
// parameterised test runs over them all. The remaining tests pin down which way the flat shapes
// face, how a hand-built mesh treats bad indices, and what merging does to a mirrored piece. They
// share one convention: cross(b - a, c - a) points out of a triangle's front.
struct PrimitiveCase {
    PrimitiveMesh kind;
    Vector3 size;
    bool closed;  // every triangle faces away from the centre
};

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, SizedAsUsualFacingOutwardWithUnitNormals) {
    const PrimitiveCase c = GetParam();
    const auto mesh = Mesh::CreatePrimitive(c.kind);
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->triangleCount(), 0);
    const Bounds b = mesh->bounds();
    EXPECT_NEAR(b.size().x, c.size.x, 1e-4f);
    EXPECT_NEAR(b.size().y, c.size.y, 1e-4f);
    EXPECT_NEAR(b.size().z, c.size.z, 1e-4f);
    // Normals and texture coordinates run parallel to the vertices; the loop below looks up
    // normals by vertex index, so a mismatch has to stop the test here.
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
    for (const Vector3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1, 1e-4f);
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    int inward = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // Front faces wind clockwise seen from outside: their normal is cross(b - a, c - a).
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        const Vector3 centroid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        // In a flat shape the line from the centre to a triangle's centroid lies in the surface,
        // so its dot product with the face would be about 0 and tell nothing. The vertex normal
        // stands in for it.
        const Vector3 outward = c.closed ? centroid - b.center : mesh->normals()[t[i]];
        // Zero counts as inward too, so a triangle without area fails.
        if (glm::dot(face, outward) <= 0) ++inward;
        EXPECT_GT(glm::dot(face, mesh->normals()[t[i]]), 0) << "winding and normal agree";
    }
    EXPECT_EQ(inward, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveCase{PrimitiveMesh::Box, {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveMesh::Sphere, {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveMesh::Cylinder, {1, 2, 1}, true},
                                           PrimitiveCase{PrimitiveMesh::Capsule, {1, 2, 1}, true},
                                           PrimitiveCase{PrimitiveMesh::Plane, {10, 0, 10}, false},
                                           PrimitiveCase{PrimitiveMesh::Quad, {1, 1, 0}, false}),
                         [](const auto& param) { return std::string(EnumName(param.param.kind)); });

TEST(MeshTest, PlaneFacesUpAndQuadFacesTheDefaultCamera) {
    const auto plane = Mesh::CreatePlane(), quad = Mesh::CreateQuad();
    for (const Vector3& n : plane->normals()) EXPECT_EQ(n, Vector3(0, 1, 0));
    for (const Vector3& n : quad->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
    EXPECT_EQ(Mesh::CreatePrimitive(PrimitiveMesh::None), nullptr);
}

TEST(MeshTest, VertexDataTrianglesAreCheckedAndNormalsRecalculated) {
    Mesh mesh("Wall");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    const auto before = mesh.version();
    // For 0, 1, 2 the edges are (0, 1, 0) and (1, 0, 0), and their cross product is (0, 0, -1).
    mesh.SetTriangles({0, 1, 2, 2, 1, 3});
    EXPECT_GT(mesh.version(), before);
    mesh.RecalculateNormals();
    for (const Vector3& n : mesh.normals()) EXPECT_NEAR(n.z, -1, 1e-5f) << "clockwise from -Z faces -Z";
    EXPECT_EQ(mesh.bounds().center, Vector3(0.5f, 0.5f, 0));

    // Four vertices allow indices 0 to 3. A refused list also drops the two triangles set before,
    // so the mesh ends up empty.
    mesh.SetTriangles({0, 1, 7});
    EXPECT_TRUE(mesh.triangles().empty()) << "an index past the vertices is refused";
    mesh.SetTriangles({0, 1});
    EXPECT_TRUE(mesh.triangles().empty()) << "not whole triangles";
}

TEST(MeshTest, AppendMovesPiecesAndKeepsMirroredOnesFacingOut) {
    Mesh merged;
    const auto box = Mesh::CreateBox();
    merged.Append(*box, glm::translate(Matrix4(1), Vector3(5, 0, 0)));
    merged.Append(*box, glm::scale(Matrix4(1), Vector3(-1, 1, 1)));  // mirrored
    EXPECT_EQ(merged.vertexCount(), 2 * box->vertexCount());
    EXPECT_EQ(merged.triangleCount(), 2 * box->triangleCount());
    EXPECT_NEAR(merged.bounds().max().x, 5.5f, 1e-5f);
    const auto& v = merged.vertices();
    const auto& t = merged.triangles();
    // Pieces are appended in order and have equal triangle counts, so the second half is the
    // mirrored box. It is still centred on the origin, which lets the centroid itself serve as the
    // outward direction.
    for (std::size_t i = t.size() / 2; i < t.size(); i += 3) {
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        const Vector3 centroid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        EXPECT_GT(glm::dot(face, centroid), 0);
        EXPECT_GT(glm::dot(face, merged.normals()[t[i]]), 0);
    }
}

}  // namespace
}  // namespace nw
