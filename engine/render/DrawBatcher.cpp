// Merging small draws of a view into world-space batches.

#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace nw {

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    // 64-bit FNV-style step on a whole word.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0x100000001b3ull;
}

std::uint64_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

template <int N>
std::uint64_t MixFloats(std::uint64_t h, const float* values) {
    for (int i = 0; i < N; ++i) h = Mix(h, Bits(values[i]));
    return h;
}

bool Mergeable(const Mesh& mesh) {
    return mesh.vertexCount() <= DrawBatcher::kMaxVertices && mesh.triangleCount() > 0 &&
           mesh.normals().size() == mesh.vertices().size();
}

bool Mergeable(const DrawItem& draw) {
    return draw.mesh && draw.material.dissolve <= 0 && Mergeable(*draw.mesh);
}

// Draws that may share a batch: the same material. Their lights may differ (see LightsFit).
bool SameLook(const DrawItem& a, const DrawItem& b) {
    const MaterialParams& x = a.material;
    const MaterialParams& y = b.material;
    return x.baseColor == y.baseColor && x.mainTexture == y.mainTexture &&
           x.mainTextureST == y.mainTextureST && x.worldUV == y.worldUV && x.emission == y.emission &&
           x.glossiness == y.glossiness && x.dissolve == y.dissolve && x.edgeColor == y.edgeColor &&
           x.unlit == y.unlit && x.fog == y.fog;
}

std::uint64_t LookHash(const DrawItem& d) {
    const MaterialParams& m = d.material;
    std::uint64_t h = 0xcbf29ce484222325ull;
    h = MixFloats<3>(h, &m.baseColor[0]);
    h = Mix(h, reinterpret_cast<std::uintptr_t>(m.mainTexture.get()));
    h = MixFloats<4>(h, &m.mainTextureST[0]);
    h = Mix(h, Bits(m.worldUV));
    h = MixFloats<3>(h, &m.emission[0]);
    h = Mix(h, Bits(m.glossiness));
    return Mix(h, (m.unlit ? 1u : 0u) | (m.fog ? 2u : 0u));
}

// The lights of a and b together (both lists ascending, as the view makes them); false when they
// are more than a batch may take. A light only adds where its range reaches, so a member lit by the
// other members' lights as well looks the same; what it costs is shading. Up to four lights the
// shader counts them exactly, above that it pads to eight: a batch does not go above four unless
// both sides already do.
bool LightsFit(const DrawItem& a, const DrawItem& b, DrawItem& joined) {
    std::array<std::uint8_t, kMaxLightsPerDraw> lights{};
    int count = 0, i = 0, j = 0;
    const int limit = a.lightCount > 4 && b.lightCount > 4 ? kMaxLightsPerDraw : 4;
    while (i < a.lightCount || j < b.lightCount) {
        const int x = i < a.lightCount ? a.lights[static_cast<std::size_t>(i)] : 256;
        const int y = j < b.lightCount ? b.lights[static_cast<std::size_t>(j)] : 256;
        if (count == limit) return false;
        lights[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(std::min(x, y));
        if (x <= y) ++i;
        if (y <= x) ++j;
    }
    joined.lights = lights;
    joined.lightCount = count;
    return true;
}

std::uint64_t MembersHash(const auto& members) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const auto& m : members) {
        h = Mix(h, reinterpret_cast<std::uintptr_t>(m.mesh.get()));
        h = Mix(h, m.version);
        h = MixFloats<16>(h, &m.model[0][0]);
    }
    return h;
}

// Drops the taken items, keeping the order of the rest, and appends the batches that replace them.
template <typename Item>
void ReplaceTaken(std::vector<Item>& items, const std::vector<char>& taken, std::vector<Item>& batches) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!taken[i]) items[out++] = std::move(items[i]);
    items.resize(out);
    for (Item& b : batches) items.push_back(std::move(b));
    batches.clear();
}

}  // namespace

bool DrawBatcher::Member::operator==(const Member& other) const {
    return mesh == other.mesh && version == other.version && model == other.model;
}

void DrawBatcher::BeginFrame() {
    ++frame_;
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->second.frame + 1 < frame_) {
            spare_.push_back(std::move(it->second.mesh));
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
}

void DrawBatcher::Clear() {
    kept_.clear();
    spare_.clear();
}

std::shared_ptr<const Mesh> DrawBatcher::MeshOf(const std::vector<Member>& members) {
    const std::uint64_t hash = MembersHash(members);
    auto [first, last] = kept_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second.members == members) {
            it->second.frame = frame_;
            return it->second.mesh;
        }
    }
    std::size_t vertexCount = 0, indexCount = 0;
    for (const Member& m : members) {
        vertexCount += m.mesh->vertices().size();
        indexCount += m.mesh->triangles().size();
    }
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    positions.reserve(vertexCount);
    normals.reserve(vertexCount);
    uvs.reserve(vertexCount);
    indices.reserve(indexCount);
    for (const Member& m : members) {
        const Mesh& mesh = *m.mesh;
        const auto base = static_cast<std::uint32_t>(positions.size());
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m.model)));
        const auto& v = mesh.vertices();
        const auto& n = mesh.normals();
        const auto& uv = mesh.uv();
        for (std::size_t i = 0; i < v.size(); ++i) {
            positions.push_back(Vector3(m.model * Vector4(v[i], 1)));
            const Vector3 tn = normalMatrix * n[i];
            const float len = glm::length(tn);
            normals.push_back(len > 1e-12f ? tn / len : Vector3(0, 1, 0));
            uvs.push_back(i < uv.size() ? uv[i] : Vector2(0));
        }
        // A mirroring matrix turns the winding inside out; swapping two corners keeps fronts outside.
        const bool mirrored = glm::determinant(glm::mat3(m.model)) < 0;
        const auto& t = mesh.triangles();
        for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
            indices.push_back(base + t[k]);
            indices.push_back(base + (mirrored ? t[k + 2] : t[k + 1]));
            indices.push_back(base + (mirrored ? t[k + 1] : t[k + 2]));
        }
    }
    std::shared_ptr<Mesh> mesh;
    if (!spare_.empty()) {
        mesh = std::move(spare_.back());
        spare_.pop_back();
    } else {
        mesh = std::make_shared<Mesh>("Batch");
    }
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    Kept& kept = kept_.emplace(hash, Kept{members, mesh, frame_})->second;
    return kept.mesh;
}

void DrawBatcher::Batch(std::vector<DrawItem>& draws) {
    // Mergeable draws, grouped by look; within a group in list order, which follows the scene and
    // stays put while the camera moves, so kept batches match again.
    order_.clear();
    hashes_.assign(draws.size(), 0);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (!Mergeable(draws[i])) continue;
        hashes_[i] = LookHash(draws[i]);
        order_.push_back(i);
    }
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return hashes_[a] < hashes_[b]; });
    taken_.assign(draws.size(), 0);
    for (std::size_t at = 0; at < order_.size(); ++at) {
        const std::size_t head = order_[at];
        if (taken_[head]) continue;
        // Everything after the head with the same hash and truly the same look whose lights fit
        // with the lights gathered so far.
        DrawItem batch;
        batch.lights = draws[head].lights;
        batch.lightCount = draws[head].lightCount;
        group_.assign(1, head);
        for (std::size_t j = at + 1; j < order_.size() && hashes_[order_[j]] == hashes_[head]; ++j) {
            const DrawItem& other = draws[order_[j]];
            if (!taken_[order_[j]] && SameLook(draws[head], other) && LightsFit(batch, other, batch))
                group_.push_back(order_[j]);
        }
        if (group_.size() < 2) continue;
        std::sort(group_.begin(), group_.end());
        members_.clear();
        float nearest = draws[group_.front()].distance;
        for (std::size_t i : group_) {
            taken_[i] = 1;
            members_.push_back({draws[i].mesh, draws[i].mesh->version(), draws[i].model});
            nearest = std::min(nearest, draws[i].distance);
        }
        batch.mesh = MeshOf(members_);
        batch.material = draws[head].material;
        batch.distance = nearest;
        drawBatches_.push_back(std::move(batch));
    }
    if (drawBatches_.empty()) return;
    ReplaceTaken(draws, taken_, drawBatches_);
    std::stable_sort(draws.begin(), draws.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
}

void DrawBatcher::Batch(std::vector<ShadowCaster>& casters) {
    cells_.clear();
    for (std::size_t i = 0; i < casters.size(); ++i) {
        const ShadowCaster& c = casters[i];
        if (!c.mesh || !Mergeable(*c.mesh)) continue;
        const Vector3 centre = Vector3(c.model * Vector4(c.mesh->bounds().center, 1)) / kCasterCell;
        const auto q = [](float v) { return static_cast<std::int64_t>(std::floor(v)) & 0x1fffff; };
        cells_.push_back({q(centre.x) | q(centre.y) << 21 | q(centre.z) << 42, i});
    }
    std::stable_sort(cells_.begin(), cells_.end(),
                     [](const Cell& a, const Cell& b) { return a.key < b.key; });
    taken_.assign(casters.size(), 0);
    for (std::size_t at = 0; at < cells_.size();) {
        std::size_t end = at;
        while (end < cells_.size() && cells_[end].key == cells_[at].key) ++end;
        if (end - at >= 2) {
            members_.clear();
            for (std::size_t k = at; k < end; ++k) {
                const ShadowCaster& c = casters[cells_[k].index];
                taken_[cells_[k].index] = 1;
                members_.push_back({c.mesh, c.mesh->version(), c.model});
            }
            casterBatches_.push_back({MeshOf(members_), Matrix4(1), false});
        }
        at = end;
    }
    if (!casterBatches_.empty()) ReplaceTaken(casters, taken_, casterBatches_);
}

}  // namespace nw
