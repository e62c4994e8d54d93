/*
 * Checks what DrawBatcher does to a frame's list of draws or shadow casters. Each test fills a
 * vector with boxes and spheres, calls BeginFrame and then Batch, which rewrites the vector in
 * place, and inspects what is left: entries, triangles, bounds, lights and winding. BeginFrame has
 * to open each frame, since the batcher carries batches over from one frame to the next and their
 * age decides when they are let go.
 */
#include "engine/render/DrawBatcher.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nw {
namespace {

// The distance is taken as given, not worked out from `at`, and `mirrored` is not touched, so a
// test that scales the model by a negative factor must set that flag itself.
DrawItem Draw(std::shared_ptr<const Mesh> mesh, const Vector3& at, const Vector3& color, float distance) {
    DrawItem d;
    d.mesh = std::move(mesh);
    d.model = glm::translate(Matrix4(1), at);
    d.normalMatrix = glm::mat3(1);
    d.material.baseColor = color;
    d.distance = distance;
    d.lightCount = 1;
    d.lights[0] = 0;
    return d;
}

// A mesh shared by several draws counts once per draw, which makes the sum comparable before and
// after merging.
int Triangles(const std::vector<DrawItem>& draws) {
    int n = 0;
    for (const DrawItem& d : draws) n += d.mesh->triangleCount();
    return n;
}

// Seven draws go in. The grey boxes at z = 5, 9 and 6 become one; the red box, the dissolving box,
// the sphere and the box with five lights stay, so 1 + 4 = 5 remain.
TEST(DrawBatcherTest, DrawsThatLookTheSameMergeIntoWorldSpaceAndTheRestStay) {
    const std::shared_ptr<const Mesh> box = Mesh::CreateBox();
    const Vector3 grey(0.5f), red(1, 0, 0);
    std::vector<DrawItem> draws = {Draw(box, {0, 0, 5}, grey, 5), Draw(box, {3, 0, 9}, grey, 9),
                                   Draw(box, {0, 2, 2}, red, 2), Draw(box, {-3, 0, 7}, grey, 7)};
    draws[3].material.dissolve = 0.5f;  // its noise follows its own coordinates: not merged
    DrawItem big = Draw(Mesh::CreateSphere(0.5f, 48, 32), {0, 0, 12}, grey, 12);
    draws.push_back(big);  // too many vertices to be worth merging
    DrawItem otherLight = Draw(box, {0, 0, 6}, grey, 6);
    otherLight.lights[0] = 1;  // joins, lit by both lights
    draws.push_back(otherLight);
    DrawItem manyLights = Draw(box, {0, 0, 8}, grey, 8);
    manyLights.lightCount = 5;  // more than four together: kept apart
    for (int i = 0; i < 5; ++i)
        manyLights.lights[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 2);
    draws.push_back(manyLights);
    // Taken before Batch, because the call replaces the contents of the vector.
    const int triangles = Triangles(draws);

    DrawBatcher batcher;
    batcher.BeginFrame();
    batcher.Batch(draws);
    ASSERT_EQ(draws.size(), 5u) << "the three grey boxes with up to four lights between them are one draw";
    EXPECT_EQ(Triangles(draws), triangles) << "nothing lost or doubled";
    for (std::size_t i = 1; i < draws.size(); ++i) EXPECT_LE(draws[i - 1].distance, draws[i].distance);
    // The batch may stand anywhere in the sorted list, so it is found by its mesh's name. The
    // pointer goes into `draws`, which must not change from here on.
    const DrawItem* batch = nullptr;
    for (const DrawItem& d : draws)
        if (d.mesh->name() == "Batch") batch = &d;
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->distance, 5) << "the nearest member's";
    EXPECT_EQ(batch->model, Matrix4(1));
    EXPECT_EQ(batch->material.baseColor, grey);
    ASSERT_EQ(batch->lightCount, 2) << "its members' lights together, once each";
    EXPECT_EQ(batch->lights[0], 0);
    EXPECT_EQ(batch->lights[1], 1);
    // The box reaches 0.5 to each side, so members at x = 0 and x = 3 span -0.5 to 3.5, and the
    // farthest, at z = 9, ends at 9.5. With an identity model these are world coordinates.
    const Bounds& b = batch->mesh->bounds();
    EXPECT_NEAR(b.min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(b.max().x, 3.5f, 1e-5f);
    EXPECT_NEAR(b.max().z, 9.5f, 1e-5f);
}

TEST(DrawBatcherTest, AMirroredMemberKeepsItsFacesOutward) {
    const std::shared_ptr<const Mesh> box = Mesh::CreateBox();
    std::vector<DrawItem> draws = {Draw(box, {0, 0, 0}, Vector3(1), 1), Draw(box, {4, 0, 0}, Vector3(1), 2)};
    // A negative scale on one axis reverses the winding, so the batcher has to swap corners when
    // it bakes this box into world space.
    draws[1].model = glm::scale(draws[1].model, Vector3(-1, 1, 1));
    draws[1].mirrored = true;
    DrawBatcher batcher;
    batcher.BeginFrame();
    batcher.Batch(draws);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FALSE(draws[0].mirrored);
    // Every triangle's winding agrees with its normals (front faces wind clockwise from outside,
    // normal = cross(b - a, c - a)).
    const Mesh& m = *draws[0].mesh;
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& t = m.triangles();
    for (std::size_t k = 0; k < t.size(); k += 3) {
        const Vector3 face = glm::cross(v[t[k + 1]] - v[t[k]], v[t[k + 2]] - v[t[k]]);
        // Strictly above zero, so a triangle collapsed to no area fails too.
        EXPECT_GT(glm::dot(face, n[t[k]]), 0) << "triangle " << k / 3;
    }
}

TEST(DrawBatcherTest, AStillBatchIsKeptAndAMovedMemberRebuildsIt) {
    const std::shared_ptr<const Mesh> box = Mesh::CreateBox();
    // Builds new draws on every call, so the batcher can recognise an unchanged frame only by what
    // the draws hold.
    const auto frame = [&](float x) {
        std::vector<DrawItem> draws = {Draw(box, {0, 0, 3}, Vector3(1), 3),
                                       Draw(box, {x, 0, 3}, Vector3(1), 3)};
        return draws;
    };
    DrawBatcher batcher;
    batcher.BeginFrame();
    auto first = frame(2);
    batcher.Batch(first);
    const Mesh* mesh = first[0].mesh.get();
    const std::uint64_t version = mesh->version();

    batcher.BeginFrame();
    auto same = frame(2);
    batcher.Batch(same);
    EXPECT_EQ(same[0].mesh.get(), mesh);
    EXPECT_EQ(mesh->version(), version) << "nothing changed: not built again";

    batcher.BeginFrame();
    auto moved = frame(5);
    batcher.Batch(moved);
    EXPECT_NEAR(moved[0].mesh->bounds().max().x, 5.5f, 1e-5f);
    EXPECT_EQ(batcher.keptBatches(), 2u) << "last frame's batch is kept one frame more";

    // Batches nobody asked for are let go and their meshes reused, so the backend's buffers do not
    // pile up while things move.
    std::vector<const Mesh*> seen;
    // The positions 6 to 25 never repeat, so each round needs a batch of its own. Without reuse
    // `seen` could grow to 20 meshes.
    for (int i = 0; i < 20; ++i) {
        batcher.BeginFrame();
        auto f = frame(6.0f + static_cast<float>(i));
        batcher.Batch(f);
        if (std::find(seen.begin(), seen.end(), f[0].mesh.get()) == seen.end())
            seen.push_back(f[0].mesh.get());
    }
    EXPECT_LE(batcher.keptBatches(), 2u);
    EXPECT_LE(seen.size(), 3u);
}

TEST(DrawBatcherTest, ShadowCastersMergeByPlaceWhateverTheirLook) {
    const std::shared_ptr<const Mesh> box = Mesh::CreateBox();
    std::vector<ShadowCaster> casters;
    for (float x : {0.5f, 1.5f, 2.5f, 20.5f})
        casters.push_back({box, glm::translate(Matrix4(1), {x, 0, 0}), false});
    casters.push_back({Mesh::CreateSphere(0.5f, 48, 32), Matrix4(1), false});
    DrawBatcher batcher;
    batcher.BeginFrame();
    batcher.Batch(casters);
    // The three near the origin share a cell; the far box and the big sphere stay on their own.
    ASSERT_EQ(casters.size(), 3u);
    int triangles = 0;
    for (const ShadowCaster& c : casters) triangles += c.mesh->triangleCount();
    // Three boxes in the batch and one alone make four times the box's triangles, plus the
    // sphere's.
    EXPECT_EQ(triangles, 4 * box->triangleCount() + Mesh::CreateSphere(0.5f, 48, 32)->triangleCount());
}

}  // namespace
}  // namespace nw
