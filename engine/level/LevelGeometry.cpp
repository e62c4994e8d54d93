/*
 * Computes the render meshes and the solid boxes of a level from its finished layout, without
 * creating engine objects. GeometryBuilder goes through the rooms, then the openings, then the
 * walls; visible faces pass as rectangles or boxes into a MeshSink, which sorts them by room,
 * surface kind and chunk, while solid pieces gather in a separate list. Faces and boxes agree
 * because both are set off from the wall lines by half the wall thickness. Both classes hold a
 * reference to the layout, which must outlive them, and handing over the result empties them, so a
 * builder serves for one run.
 */
#include "engine/level/LevelGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace nw {

namespace {

// Lengths below this count as nothing, which drops slivers where cuts and openings meet and
// absorbs float rounding in comparisons.
constexpr float kEps = 1e-4f;

// Collects quads into the mesh of their room, surface kind and chunk.
class MeshSink {
public:
    explicit MeshSink(const FloorPlanLayout& layout) : layout_(layout) {}

    // A rectangle `origin + s*uEdge + t*vEdge` (s, t in 0..1) facing `normal`. Edges are axis-aligned;
    // one lying along the room's long axis is cut at the chunk boundaries.
    void Rect(int room, LevelSurfaceKind kind, const Vector3& origin, const Vector3& uEdge,
              const Vector3& vEdge, const Vector3& normal);
    void Box(int room, LevelSurfaceKind kind, const Vector3& center, const Vector3& size);

    std::vector<LevelMeshData> Take();

private:
    // A room's division along its longer side: `count` equal pieces of length `size`, starting at
    // `from`.
    struct Chunks {
        int axis = 0;  // 0 x, 2 z
        float from = 0, size = 1;
        int count = 1;
    };
    Chunks ChunksOf(int room) const;
    // The clamp takes in points on or beyond the room's ends, such as faces inside a doorway. With
    // from 0, size 5 and count 3, a coordinate of 7.5 gives chunk 1, 15 gives 3 and is held to 2,
    // and -0.1 gives -1 and is held to 0.
    int ChunkAt(const Chunks& c, float coordinate) const {
        const int i = static_cast<int>(std::floor((coordinate - c.from) / c.size));
        return std::clamp(i, 0, c.count - 1);
    }
    float TextureSize(int room, LevelSurfaceKind kind) const;
    void Quad(LevelMeshData& mesh, float textureSize, const Vector3& origin, const Vector3& uEdge,
              const Vector3& vEdge, const Vector3& normal);

    const FloorPlanLayout& layout_;
    // The key is room, surface kind and chunk, and its order is the order in which Take returns
    // the meshes.
    std::map<std::tuple<int, int, int>, LevelMeshData> meshes_;
};

// A square room is divided along x. ChunkCount has to give at least 1, since it is the divisor
// here and sets the upper limit in ChunkAt. A room of 12 by 5 with three chunks gets pieces of 4
// along x.
MeshSink::Chunks MeshSink::ChunksOf(int room) const {
    const LayoutRoom& r = layout_.rooms[static_cast<std::size_t>(room)];
    Chunks c;
    const float lx = r.x1 - r.x0, lz = r.z1 - r.z0;
    c.axis = lx >= lz ? 0 : 2;
    c.from = c.axis == 0 ? r.x0 : r.z0;
    const float length = std::max(lx, lz);
    c.count = layout_.ChunkCount(r);
    c.size = length / static_cast<float>(c.count);
    return c;
}

// Frames and glass get 1, so their UVs are plain level coordinates. Quad divides by this value, so
// a surface's texture size must not be zero.
float MeshSink::TextureSize(int room, LevelSurfaceKind kind) const {
    const LayoutRoom& r = layout_.rooms[static_cast<std::size_t>(room)];
    switch (kind) {
        case LevelSurfaceKind::Floor:
            return r.floor.textureSize;
        case LevelSurfaceKind::LowerWall:
            return r.lowerWall.textureSize;
        case LevelSurfaceKind::UpperWall:
            return r.upperWall.textureSize;
        case LevelSurfaceKind::Ceiling:
            return r.ceiling.textureSize;
        default:
            return 1;
    }
}

void MeshSink::Rect(int room, LevelSurfaceKind kind, const Vector3& origin, const Vector3& uEdge,
                    const Vector3& vEdge, const Vector3& normal) {
    if (glm::length(uEdge) < kEps || glm::length(vEdge) < kEps) return;
    const Chunks c = ChunksOf(room);
    const float textureSize = TextureSize(room, kind);
    const auto emit = [&](const Vector3& o, const Vector3& u, const Vector3& v) {
        const Vector3 mid = o + (u + v) * 0.5f;
        // The middle decides the chunk, because the ends of a cut piece lie right on a boundary,
        // where rounding could pick the neighbour.
        const int chunk = ChunkAt(c, mid[c.axis]);
        LevelMeshData& mesh = meshes_[{room, static_cast<int>(kind), chunk}];
        Quad(mesh, textureSize, o, u, v, normal);
    };
    // Which edge runs along the long axis, if either.
    const bool cutU = std::fabs(uEdge[c.axis]) > kEps, cutV = std::fabs(vEdge[c.axis]) > kEps;
    // There is nothing to cut with a single chunk, or when the rectangle lies across the long axis
    // like an end wall.
    if (c.count == 1 || (!cutU && !cutV)) {
        emit(origin, uEdge, vEdge);
        return;
    }
    const Vector3 along = cutU ? uEdge : vEdge, across = cutU ? vEdge : uEdge;
    const float a0 = origin[c.axis], a1 = a0 + along[c.axis];
    // The edge may point backwards, so the walk goes from the lower end to the higher one. The
    // pieces then point forwards, which does no harm because Quad takes the winding from the
    // normal.
    const float lo = std::min(a0, a1), hi = std::max(a0, a1);
    float start = lo;
    while (start < hi - kEps) {
        float end = hi;
        // The first boundary past start ends the piece. With three chunks of 4 from 0, a strip
        // from 0.1 to 11.9 becomes 0.1 to 4, 4 to 8 and 8 to 11.9; the last piece finds no
        // boundary and keeps hi. Without the epsilon a boundary equal to start would give an empty
        // piece and the loop would not advance.
        for (int k = 1; k < c.count; ++k) {
            const float boundary = c.from + c.size * static_cast<float>(k);
            if (boundary > start + kEps) {
                end = std::min(hi, boundary);
                break;
            }
        }
        Vector3 o = origin;
        o[c.axis] = start;
        Vector3 piece(0);
        piece[c.axis] = end - start;
        if (cutU) {
            emit(o, piece, across);
        } else {
            emit(o, across, piece);
        }
        start = end;
    }
}

// Each quad gets four vertices of its own and shares none with its neighbours, so its normal stays
// flat at the edges.
void MeshSink::Quad(LevelMeshData& mesh, float textureSize, const Vector3& origin, const Vector3& uEdge,
                    const Vector3& vEdge, const Vector3& normal) {
    const Vector3 corners[4] = {origin, origin + uEdge, origin + uEdge + vEdge, origin + vEdge};
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Vector3& p : corners) {
        mesh.vertices.push_back(p);
        mesh.normals.push_back(normal);
        Vector2 uv;
        // UVs come from the position in the level, seen along the normal's main axis, and not from
        // the quad's edges. The pattern therefore runs on unbroken across chunk cuts and around
        // openings. With a texture size of 2, a floor corner at x 3, z 5 gets (1.5, 2.5).
        if (std::fabs(normal.y) > 0.5f) {
            uv = Vector2(p.x, p.z);
        } else if (std::fabs(normal.x) > 0.5f) {
            uv = Vector2(p.z, p.y);
        } else {
            uv = Vector2(p.x, p.y);
        }
        mesh.uv.push_back(uv / textureSize);
    }
    // Front faces: cross(b - a, c - a) along the normal.
    const bool forward = glm::dot(glm::cross(uEdge, vEdge), normal) > 0;
    // Both orders split the quad along the diagonal from corner 0 to corner 2; the flipped one
    // swaps the last two indices of each triangle, which reverses the winding.
    const std::uint32_t order[6] = {0, 1, 2, 0, 2, 3};
    const std::uint32_t flipped[6] = {0, 2, 1, 0, 3, 2};
    const std::uint32_t* indices = forward ? order : flipped;
    for (int i = 0; i < 6; ++i) mesh.triangles.push_back(base + indices[i]);
}

// The box goes whole into the chunk of its centre, so unlike a Rect it is not cut where it crosses
// a boundary.
void MeshSink::Box(int room, LevelSurfaceKind kind, const Vector3& center, const Vector3& size) {
    const Chunks c = ChunksOf(room);
    LevelMeshData& mesh = meshes_[{room, static_cast<int>(kind), ChunkAt(c, center[c.axis])}];
    const float textureSize = TextureSize(room, kind);
    const Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes in cyclic order, for example 2 and 0 for axis 1. This makes u cross v
        // point along the positive axis, so Quad flips the winding for the negative side.
        const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 normal(0), origin = center - h, u(0), v(0);
            normal[axis] = sign;
            origin[axis] = center[axis] + sign * h[axis];
            u[ua] = size[ua];
            v[va] = size[va];
            Quad(mesh, textureSize, origin, u, v, normal);
        }
    }
}

// Quad does not know the key, so room, surface and chunk are written into each mesh only here.
std::vector<LevelMeshData> MeshSink::Take() {
    std::vector<LevelMeshData> out;
    for (auto& [key, mesh] : meshes_) {
        if (mesh.triangles.empty()) continue;
        mesh.room = std::get<0>(key);
        mesh.surface = static_cast<LevelSurfaceKind>(std::get<1>(key));
        mesh.chunk = std::get<2>(key);
        out.push_back(std::move(mesh));
    }
    meshes_.clear();
    return out;
}

// A point of a wall's plane: `u` along the wall, `y` up, `across` off its line.
Vector3 WallPoint(int axis, float line, float u, float y, float across = 0) {
    return axis == 0 ? Vector3(line + across, y, u) : Vector3(u, y, line + across);
}
Vector3 AlongWall(int axis, float length) {
    return axis == 0 ? Vector3(0, 0, length) : Vector3(length, 0, 0);
}
Vector3 AcrossWall(int axis, float length) {
    return axis == 0 ? Vector3(length, 0, 0) : Vector3(0, 0, length);
}

class GeometryBuilder {
public:
    explicit GeometryBuilder(const FloorPlanLayout& layout) : layout_(layout), sink_(layout) {}

    LevelGeometry Run();

private:
    // The distance from a wall's centre line to either of its faces.
    float Half() const { return layout_.wallThickness * 0.5f; }
    // A piece of wall surface of `room` from y0 to y1, split at the room's wainscot height.
    void WallRect(int room, const Vector3& origin, const Vector3& uEdge, float y0, float y1,
                  const Vector3& normal);
    void RoomSurfaces(int room);
    void RoomWall(int room, int axis, float line, float plane, float from, float to, bool roomOnPlus);
    void Reveal(const LayoutOpening& o);
    void Frame(const LayoutOpening& o);
    void WallBoxes(int wallIndex);

    const FloorPlanLayout& layout_;
    MeshSink sink_;
    std::vector<LevelBox> boxes_;
};

// Only x and z of `origin` count, as each part puts its own lower height into y.
void GeometryBuilder::WallRect(int room, const Vector3& origin, const Vector3& uEdge, float y0, float y1,
                               const Vector3& normal) {
    if (y1 - y0 < kEps) return;
    const float wainscot = layout_.rooms[static_cast<std::size_t>(room)].wainscotHeight;
    const auto part = [&](LevelSurfaceKind kind, float a, float b) {
        if (b - a < kEps) return;
        Vector3 o = origin;
        o.y = a;
        sink_.Rect(room, kind, o, uEdge, Vector3(0, b - a, 0), normal);
    };
    // With a wainscot of 1, a stretch from 0 to 2.5 gives a lower part from 0 to 1 and an upper
    // one from 1 to 2.5. For a stretch from 2 to 2.5 the lower part would run from 2 to 1, and
    // `part` drops it for its negative height.
    part(LevelSurfaceKind::LowerWall, y0, std::min(y1, wainscot));
    part(LevelSurfaceKind::UpperWall, std::max(y0, wainscot), y1);
}

// Makes the visible face of one side of a room with the openings left out. `line` is the centre
// line that picks the matching walls, while `plane` is where the face stands, half a thickness
// into the room. The holes are gathered from every wall that matches, since more than one may lie
// along the same side.
void GeometryBuilder::RoomWall(int room, int axis, float line, float plane, float from, float to,
                               bool roomOnPlus) {
    const float height = layout_.rooms[static_cast<std::size_t>(room)].ceilingHeight;
    Vector3 normal(0);
    normal[axis == 0 ? 0 : 2] = roomOnPlus ? 1.0f : -1.0f;
    struct Hole {
        float u0, u1, bottom, top;
    };
    std::vector<Hole> holes;
    for (std::size_t w = 0; w < layout_.walls.size(); ++w) {
        const LayoutWall& wall = layout_.walls[w];
        if (wall.axis != axis || std::fabs(wall.line - line) > 1e-3f) continue;
        // A wall on the same line may belong to other rooms, so it counts only if this room lies
        // on the expected side of it.
        if ((roomOnPlus ? wall.plusRoom : wall.minusRoom) != room) continue;
        for (int oi : wall.openings) {
            const LayoutOpening& o = layout_.openings[static_cast<std::size_t>(oi)];
            // The top is held to this room's ceiling; for an opening that reaches higher, the
            // piece above it then has no height and is dropped.
            holes.push_back({o.u0, o.u1, o.bottom, std::min(o.top, height)});
        }
    }
    // The sweep below goes one way along the wall, so it needs the holes in rising order, and it
    // relies on their not overlapping.
    std::sort(holes.begin(), holes.end(), [](const Hole& a, const Hole& b) { return a.u0 < b.u0; });
    float pos = from;
    const auto column = [&](float a, float b, float y0, float y1) {
        if (b - a < kEps) return;
        WallRect(room, WallPoint(axis, plane, a, 0), AlongWall(axis, b - a), y0, y1, normal);
    };
    // Each hole adds the full column before it, the piece under it and the piece over it. For a
    // face from 0.1 to 5.9, 3 high, with a window from 2 to 3 between heights 1 and 2, that is a
    // column from 0.1 to 2, pieces at heights 0 to 1 and 2 to 3, and after the loop a column from
    // 3 to 5.9.
    for (const Hole& hole : holes) {
        column(pos, hole.u0, 0, height);
        column(hole.u0, hole.u1, 0, hole.bottom);
        column(hole.u0, hole.u1, hole.top, height);
        pos = hole.u1;
    }
    column(pos, to, 0, height);
}

// Room bounds run along the walls' centre lines, so each side is drawn in by half a thickness:
// with walls 0.2 thick, a room from x 0 to 6 has its faces at 0.1 and 5.9.
void GeometryBuilder::RoomSurfaces(int room) {
    const LayoutRoom& r = layout_.rooms[static_cast<std::size_t>(room)];
    const float h = Half();
    const float x0 = r.x0 + h, x1 = r.x1 - h, z0 = r.z0 + h, z1 = r.z1 - h;
    sink_.Rect(room, LevelSurfaceKind::Floor, Vector3(x0, 0, z0), Vector3(x1 - x0, 0, 0),
               Vector3(0, 0, z1 - z0), math::Up);
    sink_.Rect(room, LevelSurfaceKind::Ceiling, Vector3(x0, r.ceilingHeight, z0), Vector3(x1 - x0, 0, 0),
               Vector3(0, 0, z1 - z0), -math::Up);
    RoomWall(room, 0, r.x0, x0, z0, z1, true);   // West
    RoomWall(room, 0, r.x1, x1, z0, z1, false);  // East
    RoomWall(room, 1, r.z0, z0, x0, x1, true);   // South
    RoomWall(room, 1, r.z1, z1, x0, x1, false);  // North
}

// The sides of the hole through the wall, and the floor across the threshold.
void GeometryBuilder::Reveal(const LayoutOpening& o) {
    // The whole reveal goes into the meshes of o.room, which must be a valid index, so nothing is
    // made twice for a room on the other side.
    const LayoutWall& wall = layout_.walls[static_cast<std::size_t>(o.wall)];
    const float h = Half();
    const int axis = wall.axis;
    const Vector3 across = AcrossWall(axis, 2 * h);
    Vector3 alongNormal(0);
    alongNormal[axis == 0 ? 2 : 0] = 1;
    // The side at u0 faces forward along the wall and the side at u1 faces back, so both look into
    // the hole.
    WallRect(o.room, WallPoint(axis, wall.line, o.u0, 0, -h), across, o.bottom, o.top, alongNormal);
    WallRect(o.room, WallPoint(axis, wall.line, o.u1, 0, -h), across, o.bottom, o.top, -alongNormal);
    const float wainscot = layout_.rooms[static_cast<std::size_t>(o.room)].wainscotHeight;
    const Vector3 along = AlongWall(axis, o.u1 - o.u0);
    // The underside of the lintel lies at a single height and takes the wall kind found there:
    // with a wainscot of 1, a top at 2.1 makes it upper wall.
    sink_.Rect(o.room, o.top > wainscot ? LevelSurfaceKind::UpperWall : LevelSurfaceKind::LowerWall,
               WallPoint(axis, wall.line, o.u0, o.top, -h), along, across, -math::Up);
    // An opening that starts above the floor gets a sill. One that reaches the floor gets a floor
    // strip instead, filling the gap the rooms' drawn-in floors leave under the wall.
    if (o.bottom > kEps) {
        sink_.Rect(o.room, o.bottom > wainscot ? LevelSurfaceKind::UpperWall : LevelSurfaceKind::LowerWall,
                   WallPoint(axis, wall.line, o.u0, o.bottom, -h), along, across, math::Up);
    } else {
        sink_.Rect(o.room, LevelSurfaceKind::Floor, WallPoint(axis, wall.line, o.u0, 0, -h), along, across,
                   math::Up);
    }
    // The pane lies on the wall's centre line as two rectangles with opposite normals, giving it a
    // front face towards either side.
    if (o.glass) {
        Vector3 normal(0);
        normal[axis == 0 ? 0 : 2] = 1;
        const Vector3 up(0, o.top - o.bottom, 0);
        sink_.Rect(o.room, LevelSurfaceKind::Glass, WallPoint(axis, wall.line, o.u0, o.bottom), along, up,
                   normal);
        sink_.Rect(o.room, LevelSurfaceKind::Glass, WallPoint(axis, wall.line, o.u0, o.bottom), along, up,
                   -normal);
    }
}

// A trim round the opening standing a little out of both faces, kept within the wall's clear length
// and under the lower ceiling.
void GeometryBuilder::Frame(const LayoutOpening& o) {
    const float fw = layout_.frameWidth;
    if (!o.frame || fw <= 0) return;
    const LayoutWall& wall = layout_.walls[static_cast<std::size_t>(o.wall)];
    const float h = Half();
    float ceiling = layout_.rooms[static_cast<std::size_t>(o.room)].ceilingHeight;
    if (o.otherRoom >= 0)
        ceiling = std::min(ceiling, layout_.rooms[static_cast<std::size_t>(o.otherRoom)].ceilingHeight);
    // The trim gets narrower close to a crossing wall. With wall.from 0, a half thickness of 0.1,
    // a frame width of 0.08 and u0 at 0.15, uLo is the larger of 0.07 and 0.1, which leaves a bar
    // 0.05 wide.
    const float uLo = std::max(o.u0 - fw, wall.from + h), uHi = std::min(o.u1 + fw, wall.to - h);
    // A door's trim stands on the floor, while a window's reaches below the sill but not under the
    // floor.
    const float yLo = o.bottom > kEps ? std::max(0.0f, o.bottom - fw) : 0.0f;
    const float yHi = std::min(o.top + fw, ceiling);
    const float depth = 2 * h + 2 * kLevelFrameDepth;
    const auto bar = [&](float u0, float u1, float y0, float y1) {
        if (u1 - u0 < kEps || y1 - y0 < kEps) return;
        const Vector3 center = WallPoint(wall.axis, wall.line, (u0 + u1) * 0.5f, (y0 + y1) * 0.5f);
        const Vector3 size =
            wall.axis == 0 ? Vector3(depth, y1 - y0, u1 - u0) : Vector3(u1 - u0, y1 - y0, depth);
        sink_.Box(o.room, LevelSurfaceKind::Frame, center, size);
    };
    // The side bars take the full height including the corners, and the others fit between them,
    // so the bars do not overlap.
    bar(uLo, o.u0, yLo, yHi);
    bar(o.u1, uHi, yLo, yHi);
    bar(o.u0, o.u1, o.top, yHi);
    if (o.bottom > kEps) bar(o.u0, o.u1, yLo, o.bottom);
}

// Solid pieces of a wall: full height between openings, a lintel above each, a parapet below windows.
// The ends reach into the crossing walls so corners close.
void GeometryBuilder::WallBoxes(int wallIndex) {
    const LayoutWall& wall = layout_.walls[static_cast<std::size_t>(wallIndex)];
    const float h = Half();
    const auto piece = [&](float u0, float u1, float y0, float y1) {
        if (u1 - u0 < kEps || y1 - y0 < kEps) return;
        LevelBox box;
        box.kind = LevelBoxKind::Wall;
        box.owner = wallIndex;
        box.center = WallPoint(wall.axis, wall.line, (u0 + u1) * 0.5f, (y0 + y1) * 0.5f);
        box.size = wall.axis == 0 ? Vector3(2 * h, y1 - y0, u1 - u0) : Vector3(u1 - u0, y1 - y0, 2 * h);
        boxes_.push_back(box);
    };
    // `pos` is where the solid wall handled so far ends. The openings are not sorted here, so the
    // wall has to list them in rising order. A wall from 0 to 6, 0.2 thick, with a door from 2 to
    // 3 gives full pieces from -0.1 to 2 and from 3 to 6.1, plus the lintel.
    float pos = wall.from - h;
    for (int oi : wall.openings) {
        const LayoutOpening& o = layout_.openings[static_cast<std::size_t>(oi)];
        piece(pos, o.u0, 0, wall.height);
        piece(o.u0, o.u1, 0, o.bottom);
        piece(o.u0, o.u1, o.top, wall.height);
        pos = o.u1;
    }
    piece(pos, wall.to + h, 0, wall.height);
}

LevelGeometry GeometryBuilder::Run() {
    for (std::size_t r = 0; r < layout_.rooms.size(); ++r) {
        const int room = static_cast<int>(r);
        RoomSurfaces(room);
        const LayoutRoom& lr = layout_.rooms[r];
        const Vector3 center((lr.x0 + lr.x1) * 0.5f, 0, (lr.z0 + lr.z1) * 0.5f);
        // Slabs reach to the wall lines and not just to the visible faces, so the floor stays
        // solid through a doorway. The floor slab's top lies at 0 and the ceiling slab's underside
        // at ceilingHeight, level with the visible surfaces.
        const Vector3 size(lr.x1 - lr.x0, kLevelSlabThickness, lr.z1 - lr.z0);
        boxes_.push_back(
            {LevelBoxKind::Floor, room, center - Vector3(0, kLevelSlabThickness * 0.5f, 0), size});
        boxes_.push_back({LevelBoxKind::Ceiling, room,
                          center + Vector3(0, lr.ceilingHeight + kLevelSlabThickness * 0.5f, 0), size});
    }
    // Reveal faces share the keys of the room's own surfaces, so they merge into its wall and
    // floor meshes.
    for (const LayoutOpening& o : layout_.openings) {
        Reveal(o);
        Frame(o);
    }
    for (std::size_t w = 0; w < layout_.walls.size(); ++w) WallBoxes(static_cast<int>(w));
    LevelGeometry out;
    out.meshes = sink_.Take();
    out.boxes = std::move(boxes_);
    return out;
}

}  // namespace

LevelGeometry BuildLevelGeometry(const FloorPlanLayout& layout) { return GeometryBuilder(layout).Run(); }

}  // namespace nw
