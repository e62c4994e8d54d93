/*
 * Keeps a triangle mesh's lists, bounds and version in step through edits, and builds the
 * primitive shapes. The setters, Clear, RecalculateNormals and Append end by raising the version;
 * RecalculateBounds leaves that to its caller. Positions must go in before triangles, because
 * SetTriangles checks indices against the vertices held at that moment. Each primitive fills a
 * local Builder through Grid, Quad or Disc, and Finish moves the lists into a new Mesh in that
 * order.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace nw {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}

// With 4 vertices, index 3 passes and index 4 is refused. A refused list still replaces the old
// one, by an empty one, and still raises the version. When both checks fail, the warning names the
// index.
void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    const std::size_t count = vertices_.size();
    const bool inRange =
        std::all_of(triangles.begin(), triangles.end(), [&](std::uint32_t i) { return i < count; });
    if (triangles.size() % 3 != 0 || !inRange) {
        Log::Warning("Mesh " + name_ + ": triangle list refused (" +
                     (inRange ? "not a multiple of three" : "an index past the vertices") + ")");
        triangles.clear();
    }
    triangles_ = std::move(triangles);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = {};
    Touch();
}

// Adds each triangle's cross product to its three corners; its length is twice the triangle's
// area, which gives the weighting. Smoothing follows shared indices, so vertices duplicated at one
// position keep separate normals and a hard edge.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3(0));
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const std::uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        const Vector3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        // A vertex in no triangle, or one whose faces cancel out, sums to about zero; dividing by
        // that length could give NaN, so it points up instead.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
    normals_ = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts inverted so that the first vertex replaces both corners. The upper corner starts at
    // the negated max because min() of a float is a tiny positive number.
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::Append(const Mesh& other, const Matrix4& matrix) {
    // Taken before anything is pushed: with 4 vertices already here, index 2 of the other mesh
    // becomes 6.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // The inverse transpose keeps normals perpendicular under uneven scale. Doubling x takes the
    // surface direction (1, -1, 0) to (2, -1, 0) and the normal (1, 1, 0) to (0.5, 1, 0), and
    // their dot product is still 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    // Keep the attribute lists parallel: pad whatever this mesh lacks.
    normals_.resize(vertices_.size(), Vector3(0, 1, 0));
    // As with the normals, resize also cuts a list longer than the vertices, so entry i still
    // describes vertex i once the loop pushes.
    uv_.resize(vertices_.size(), Vector2(0));
    for (std::size_t i = 0; i < other.vertices_.size(); ++i) {
        vertices_.push_back(Vector3(matrix * Vector4(other.vertices_[i], 1)));
        const Vector3 n = i < other.normals_.size() ? other.normals_[i] : Vector3(0, 1, 0);
        const Vector3 tn = normalMatrix * n;
        const float len = glm::length(tn);
        normals_.push_back(len > 1e-12f ? tn / len : Vector3(0, 1, 0));
        uv_.push_back(i < other.uv_.size() ? other.uv_[i] : Vector2(0));
    }
    // A mirroring matrix turns the winding inside out; swap two corners to keep fronts outside.
    const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0;
    for (std::size_t t = 0; t + 2 < other.triangles_.size(); t += 3) {
        const std::uint32_t a = other.triangles_[t], b = other.triangles_[t + 1], c = other.triangles_[t + 2];
        triangles_.push_back(base + a);
        triangles_.push_back(base + (mirrored ? c : b));
        triangles_.push_back(base + (mirrored ? b : c));
    }
    RecalculateBounds();
    Touch();
}

// ---------------------------------------------------------------------------------------------
// Primitives

namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // A triangle whose front faces the way its vertex normals point.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // A negative dot product means the corners run the wrong way round, and swapping two
        // reverses them, so callers may list corners in either direction. The box's +X face spans
        // (0, 0, 1) x (0, 1, 0) = (-1, 0, 0), against its normal, and is swapped.
        const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        const Vector3 expected = normals[a] + normals[b] + normals[c];
        if (glm::dot(face, expected) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners in order around the quad.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A grid of (columns + 1) x (rows + 1) vertices made by `at(u, v)` giving position and normal.
    template <class At>
    void Grid(int columns, int rows, At at) {
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                // Columns and rows must be above zero, which the callers ensure. Around a closed
                // shape the first and last columns share positions but have u = 0 and u = 1, so
                // the texture does not run backwards across the last strip.
                const float u = static_cast<float>(c) / columns, v = static_cast<float>(r) / rows;
                const auto [p, n] = at(u, v);
                Vertex(p, n, {u, v});
            }
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Vertices lie row by row, so i + 1 is the next column and i + stride the next
                // row. With 4 columns the stride is 5, and the cell at row 1, column 2 starts at
                // first + 7.
                const std::uint32_t i = first + r * stride + c;
                // Degenerate triangles at poles are dropped.
                const auto keep = [&](std::uint32_t a, std::uint32_t b, std::uint32_t d) {
                    return glm::length(glm::cross(positions[b] - positions[a], positions[d] - positions[a])) >
                           1e-10f;
                };
                if (keep(i, i + 1, i + stride + 1)) Triangle(i, i + 1, i + stride + 1);
                if (keep(i, i + stride + 1, i + stride)) Triangle(i, i + stride + 1, i + stride);
            }
    }
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// Builds a fan around a centre vertex. The ring's last vertex repeats the first position, so i + 1
// needs no wrapping. The ring shares no vertices with a cylinder's side, which keeps the rim a
// hard edge.
void Disc(Builder& b, float radius, float y, const Vector3& normal, int segments) {
    const std::uint32_t centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    std::vector<std::uint32_t> ring;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * i / segments;
        const float x = std::sin(a), z = std::cos(a);
        ring.push_back(b.Vertex({x * radius, y, z * radius}, normal, {0.5f + x * 0.5f, 0.5f + z * 0.5f}));
    }
    for (int i = 0; i < segments; ++i) b.Triangle(centre, ring[i], ring[i + 1]);
}

}  // namespace

std::shared_ptr<Mesh> Mesh::CreateBox(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    // Each face: normal, and two axes spanning it.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const Vector3 n = f[0], u = f[1], v = f[2];
        // Multiplying by h keeps the half size along one axis: for size (2, 4, 6) the +Y face has
        // c = (0, 2, 0), du = (1, 0, 0) and dv = (0, 0, 3). Each face makes its own four vertices,
        // so the normals stay flat.
        const Vector3 c = n * h;
        const Vector3 du = u * h, dv = v * h;
        const std::uint32_t a = b.Vertex(c - du - dv, n, {0, 0});
        const std::uint32_t b1 = b.Vertex(c + du - dv, n, {1, 0});
        const std::uint32_t c1 = b.Vertex(c + du + dv, n, {1, 1});
        const std::uint32_t d = b.Vertex(c - du + dv, n, {0, 1});
        b.Quad(a, b1, c1, d);
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Mesh::CreatePlane(const Vector2& size, int segments) {
    segments = std::max(1, segments);
    Builder b;
    b.Grid(segments, segments, [&](float u, float v) {
        return std::pair{Vector3((u - 0.5f) * size.x, 0, (v - 0.5f) * size.y), Vector3(0, 1, 0)};
    });
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Mesh::CreateQuad(const Vector2& size) {
    Builder b;
    const Vector3 n(0, 0, -1);
    const float x = size.x * 0.5f, y = size.y * 0.5f;
    b.Quad(b.Vertex({-x, -y, 0}, n, {0, 0}), b.Vertex({x, -y, 0}, n, {1, 0}), b.Vertex({x, y, 0}, n, {1, 1}),
           b.Vertex({-x, y, 0}, n, {0, 1}));
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Builder b;
    const float h = height * 0.5f;
    b.Grid(segments, 1, [&](float u, float v) {
        const float a = 2 * kPi * u;
        const Vector3 n(std::sin(a), 0, std::cos(a));
        return std::pair{Vector3(n.x * radius, -h + v * height, n.z * radius), n};
    });
    Disc(b, radius, h, {0, 1, 0}, segments);
    Disc(b, radius, -h, {0, -1, 0}, segments);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Mesh::CreateCapsule(float radius, float height, int segments, int ringsPerCap) {
    segments = std::max(3, segments);
    ringsPerCap = std::max(2, ringsPerCap);
    // Half the straight part: radius 0.5 and height 2 give 0.5. A height below two radii gives 0,
    // leaving a sphere of the given radius that is taller than asked.
    const float body = std::max(0.0f, height - 2 * radius) * 0.5f;
    Builder b;
    // One grid from the bottom pole to the top pole; the middle rows stretch across the body.
    const int rows = 2 * ringsPerCap + 1;
    b.Grid(segments, rows, [&](float u, float v) {
        // Rounding recovers the row number, since v * rows may land just below it and a plain cast
        // would lose one. With 6 rings a cap, rows 0 to 6 form the lower cap and 7 to 13 the
        // upper; rows 6 and 7 both have latitude 0, and the strip between them is the straight
        // side.
        const int row = static_cast<int>(std::lround(v * rows));
        float lat;  // -pi/2 .. pi/2
        float offset;
        if (row <= ringsPerCap) {
            lat = -kPi / 2 + (kPi / 2) * row / ringsPerCap;
            offset = -body;
        } else {
            lat = (kPi / 2) * (row - ringsPerCap - 1) / ringsPerCap;
            offset = body;
        }
        const float a = 2 * kPi * u;
        const Vector3 n(std::cos(lat) * std::sin(a), std::sin(lat), std::cos(lat) * std::cos(a));
        return std::pair{n * radius + Vector3(0, offset, 0), n};
    });
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Mesh::CreateSphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    // One ring would leave just the two pole rows, with no surface between them; two put a row on
    // the equator.
    rings = std::max(2, rings);
    Builder b;
    b.Grid(segments, rings, [&](float u, float v) {
        const float lat = -kPi / 2 + kPi * v;
        const float a = 2 * kPi * u;
        const Vector3 n(std::cos(lat) * std::sin(a), std::sin(lat), std::cos(lat) * std::cos(a));
        return std::pair{n * radius, n};
    });
    return b.Finish("Sphere");
}

// Builds a new mesh on each call, so a caller that wants to share one must keep the result.
std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveMesh kind) {
    switch (kind) {
        case PrimitiveMesh::None:
            return nullptr;
        case PrimitiveMesh::Box:
            return CreateBox();
        case PrimitiveMesh::Plane:
            return CreatePlane();
        case PrimitiveMesh::Quad:
            return CreateQuad();
        case PrimitiveMesh::Cylinder:
            // Sixteen sides: round to the eye at the sizes furniture uses it (casters, bottles,
            // pipes), at two thirds of the triangles of the default.
            return CreateCylinder(0.5f, 2, 16);
        case PrimitiveMesh::Capsule:
            return CreateCapsule();
        case PrimitiveMesh::Sphere:
            return CreateSphere();
    }
    return nullptr;
}

}  // namespace nw
