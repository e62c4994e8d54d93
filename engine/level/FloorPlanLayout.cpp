/*
 * Turns a written floor plan into a layout ready for building, or throws a ContentError at the
 * first thing wrong. One checker object does the work: it checks the plan's own values, copies the
 * rooms with their surfaces resolved, derives the walls from the room edges, then cuts openings
 * and windows into those walls. Each stage reads what the earlier ones put in the shared layout,
 * so their order matters. Rooms, walls and openings refer to one another by index into the
 * layout's lists. The two layout queries at the end work on any layout, checked or not.
 */
#include "engine/level/FloorPlanLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/ContentError.h"
#include "engine/core/Limits.h"

namespace nw {

namespace {

// Plans are written in centimetres at best; closer than this is the same coordinate.
constexpr float kEps = 1e-3f;

// Seven digits, about what a float holds, so that far coordinates read as written.
std::string Num(float v) {
    // The longest "%.7g" output, with sign, point and exponent, is well under 32 characters, so
    // nothing is cut off.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
    return buffer;
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

bool Within(float v, float limit) { return std::fabs(v) <= limit; }  // false for NaN

// Pieces a room `length` long is cut into, in double so that no length or chunk length overflows it.
double Pieces(float length, float chunkLength) {
    // The negated test also sends a NaN chunk length here, not just 0 or a negative one.
    if (!(chunkLength > 0)) return 1;
    // Rounds to the nearest count, so pieces are only about chunkLength long: 28 m at 8 m is 3.5,
    // which gives 4 pieces of 7 m. A 3 m room gives 0.375, rounds to 0 and is lifted to 1.
    return std::max(1.0, std::round(static_cast<double>(length) / chunkLength));
}

// Holds the state of one check. The plan and file name are kept by reference, so both must outlive
// the checker, and Run moves the finished layout out, so a checker serves for one run.
class PlanChecker {
public:
    PlanChecker(const FloorPlan& plan, const std::string& file) : plan_(plan), file_(file) {}

    FloorPlanLayout Run();

private:
    // Being [[noreturn]], it lets callers go on as if the test had passed: PlaceOpening
    // dereferences its wall right after a Fail, and the room lookup in Run ends in one without
    // returning a value.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& reason) const {
        throw content::ContentError(file_, pointer, reason);
    }
    void RequirePositive(float v, const std::string& pointer) const {
        // The conditions here are written as "not (good)" rather than "bad", because every
        // comparison with NaN is false: `v <= 0` would let NaN through.
        if (!(v > 0 && std::isfinite(v))) Fail(pointer, "must be a finite number more than 0, got " + Num(v));
    }
    void RequireNotNegative(float v, const std::string& pointer) const {
        if (!(v >= 0 && std::isfinite(v)))
            Fail(pointer, "must be a finite number of 0 or more, got " + Num(v));
    }
    void RequireCeiling(float v, const std::string& pointer) const {
        // Needs no isfinite: infinity already fails the upper bound and NaN fails both
        // comparisons.
        if (!(v > 0 && v <= limits::kMaxCeilingHeight))
            Fail(pointer,
                 "must be more than 0 and at most " + Num(limits::kMaxCeilingHeight) + " m, got " + Num(v));
    }
    void RequireFinite(const Color& c, const std::string& pointer) const {
        if (!(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a)))
            Fail(pointer, "must be finite, got [" + Num(c.r) + ", " + Num(c.g) + ", " + Num(c.b) + ", " +
                              Num(c.a) + "]");
    }
    void RequireAtMost(std::size_t count, std::size_t limit, const std::string& pointer,
                       const char* what) const {
        if (count > limit)
            Fail(pointer, "the plan has " + std::to_string(count) + " " + what + ", more than " +
                              std::to_string(limit));
    }
    LevelSurface Resolve(const PlanSurface& own, const PlanSurface& shared, LevelSurface look,
                         const std::string& ownPointer, const std::string& sharedPointer) const;
    void ReadRooms();
    void CheckChunks() const;
    void FindWalls();
    void PlaceOpening(LayoutOpening opening, int roomIndex, PlanWall side, float at, float width,
                      const std::string& kind);
    std::string WallName(const LayoutWall& wall) const;
    void CheckProps() const;

    const FloorPlan& plan_;
    const std::string& file_;
    FloorPlanLayout layout_;
};

// Layers three sources field by field. `look` comes in by value holding the house look, the plan's
// shared surface overwrites what it sets, and the room's own surface goes last and wins. If the
// plan sets glossiness 0.3 and the room only a color, the result has the room's color, glossiness
// 0.3, and the house texture and texture size.
LevelSurface PlanChecker::Resolve(const PlanSurface& own, const PlanSurface& shared, LevelSurface look,
                                  const std::string& ownPointer, const std::string& sharedPointer) const {
    // The pointer travels with the surface, so a bad shared value is reported under the plan's
    // /surfaces and not under the room that happened to be resolving it.
    const auto apply = [&](const PlanSurface& s, const std::string& pointer) {
        if (s.texture) look.texture = *s.texture;
        if (s.color) {
            RequireFinite(*s.color, pointer + "/color");
            look.color = *s.color;
        }
        if (s.glossiness) {
            if (!(*s.glossiness >= 0 && *s.glossiness <= 1))
                Fail(pointer + "/glossiness", "must be 0..1, got " + Num(*s.glossiness));
            look.glossiness = *s.glossiness;
        }
        if (s.textureSize) {
            if (!(*s.textureSize >= limits::kMinTextureSize && std::isfinite(*s.textureSize)))
                Fail(pointer + "/textureSize", "must be a finite size of at least " +
                                                   Num(limits::kMinTextureSize) + " m, got " +
                                                   Num(*s.textureSize));
            look.textureSize = *s.textureSize;
        }
    };
    apply(shared, sharedPointer);
    apply(own, ownPointer);
    return look;
}

// Copies the rooms in plan order, so an index into layout_.rooms is also the index in the plan;
// the error pointers built from it depend on that. The plan-wide thickness, ceiling and wainscot
// must be checked before this runs, since they are used here as they are.
void PlanChecker::ReadRooms() {
    // The house look: tiles below the rail, grimy plaster above, a stained ceiling.
    const LevelSurface floorLook{GeneratedTexture::FloorTiles, Color::White(), 0.55f, 1.2f};
    const LevelSurface lowerLook{GeneratedTexture::Tiles, Color::White(), 0.7f, 1.2f};
    const LevelSurface upperLook{GeneratedTexture::Grime, Color::White(), 0.1f, 2.4f};
    const LevelSurface ceilingLook{GeneratedTexture::Stains, Color::White(), 0.05f, 2.5f};

    if (plan_.rooms.empty()) Fail("/rooms", "a floor plan needs at least one room");
    for (std::size_t i = 0; i < plan_.rooms.size(); ++i) {
        const PlanRoom& r = plan_.rooms[i];
        const std::string at = "/rooms/" + std::to_string(i);
        if (r.name.empty()) Fail(at + "/name", "a room needs a name");
        // Openings and windows find their room by name and take the first match, so a second room
        // of the same name could never be reached.
        for (std::size_t j = 0; j < i; ++j)
            if (plan_.rooms[j].name == r.name)
                Fail(at + "/name",
                     "room name " + Quote(r.name) + " is already used by /rooms/" + std::to_string(j));
        // The Vector2 is a range here, not a point: v.x is where the room starts and v.y where it
        // ends along the axis named by `key`.
        const auto extent = [&](const Vector2& v, const char* key) {
            // Comes before the subtraction, so that `size` is computed from finite numbers and the
            // messages below show real lengths.
            if (!Within(v.x, limits::kMaxLevelCoordinate) || !Within(v.y, limits::kMaxLevelCoordinate))
                Fail(at + "/" + key, std::string(key) + " runs from " + Num(v.x) + " to " + Num(v.y) +
                                         "; a coordinate must be a finite number within " +
                                         Num(limits::kMaxLevelCoordinate) + " m of the level's origin");
            const float size = v.y - v.x;
            if (!(size > 0))
                Fail(at + "/" + key, std::string("negative or zero size: ") + key + " runs from " + Num(v.x) +
                                         " to " + Num(v.y));
            // Walls are centred on the edges, so half a thickness reaches in from each side. With
            // 0.2 m walls a room 0.2 m across would have no floor left between them.
            if (size <= plan_.wallThickness + kEps)
                Fail(at + "/" + key, "the room is " + Num(size) + " m across, too narrow for its " +
                                         Num(plan_.wallThickness) + " m walls");
            if (size > limits::kMaxRoomSize)
                Fail(at + "/" + key,
                     "the room is " + Num(size) + " m across, more than " + Num(limits::kMaxRoomSize) + " m");
        };
        extent(r.x, "x");
        extent(r.z, "z");
        LayoutRoom room;
        room.name = r.name;
        room.x0 = r.x.x;
        room.x1 = r.x.y;
        room.z0 = r.z.x;
        room.z1 = r.z.y;
        room.corridor = r.corridor;
        room.ceilingHeight = plan_.ceilingHeight;
        if (r.ceilingHeight) {
            RequireCeiling(*r.ceilingHeight, at + "/ceilingHeight");
            room.ceilingHeight = *r.ceilingHeight;
        }
        room.wainscotHeight = plan_.wainscotHeight;
        if (r.wainscotHeight) {
            RequireNotNegative(*r.wainscotHeight, at + "/wainscotHeight");
            room.wainscotHeight = *r.wainscotHeight;
        }
        const std::string own = at + "/surfaces/";
        room.floor =
            Resolve(r.surfaces.floor, plan_.surfaces.floor, floorLook, own + "floor", "/surfaces/floor");
        room.lowerWall = Resolve(r.surfaces.lowerWall, plan_.surfaces.lowerWall, lowerLook, own + "lowerWall",
                                 "/surfaces/lowerWall");
        room.upperWall = Resolve(r.surfaces.upperWall, plan_.surfaces.upperWall, upperLook, own + "upperWall",
                                 "/surfaces/upperWall");
        room.ceiling = Resolve(r.surfaces.ceiling, plan_.surfaces.ceiling, ceilingLook, own + "ceiling",
                               "/surfaces/ceiling");

        // Compares with the rooms accepted so far, which covers each pair once. The overlap on an
        // axis is the smaller end minus the larger start: negative when apart, 0 when the rooms
        // just touch. Rooms at x [-1.5, 1.5] and [1.5, 9.5] give ox = 0 and pass however much they
        // share along z; both overlaps must exceed kEps to fail.
        for (std::size_t j = 0; j < layout_.rooms.size(); ++j) {
            const LayoutRoom& o = layout_.rooms[j];
            const float ox = std::min(room.x1, o.x1) - std::max(room.x0, o.x0);
            const float oz = std::min(room.z1, o.z1) - std::max(room.z0, o.z0);
            if (ox > kEps && oz > kEps)
                Fail(at, "room " + Quote(room.name) + " overlaps room " + Quote(o.name) + " (/rooms/" +
                             std::to_string(j) + ") by " + Num(ox) + " x " + Num(oz) + " m");
        }
        // Added only after the overlap loop, or the room would be found overlapping itself.
        layout_.rooms.push_back(std::move(room));
    }
}

// Each piece becomes meshes and objects of its own: a tiny chunk length would make millions.
void PlanChecker::CheckChunks() const {
    // Two limits apply: one per room in the loop and one on the sum, which catches many rooms that
    // are each within theirs.
    double total = 0;
    for (std::size_t i = 0; i < layout_.rooms.size(); ++i) {
        const LayoutRoom& r = layout_.rooms[i];
        // The same long side and the same Pieces call as in ChunkCount, so the number checked here
        // is the number ChunkCount later gives.
        const float length = std::max(r.x1 - r.x0, r.z1 - r.z0);
        const double pieces = Pieces(length, plan_.chunkLength);
        if (pieces > limits::kMaxRoomChunks)
            Fail("/chunkLength", "pieces of " + Num(plan_.chunkLength) + " m would cut room " +
                                     Quote(r.name) + " (/rooms/" + std::to_string(i) + ", " + Num(length) +
                                     " m long) into " + Num(static_cast<float>(pieces)) +
                                     " pieces, more than " + std::to_string(limits::kMaxRoomChunks));
        total += pieces;
    }
    if (total > limits::kMaxPlanChunks)
        Fail("/chunkLength", "pieces of " + Num(plan_.chunkLength) + " m would cut the rooms into " +
                                 Num(static_cast<float>(total)) + " pieces in all, more than " +
                                 std::to_string(limits::kMaxPlanChunks));
}

// Props do not depend on rooms or walls: a position outside every room is accepted as long as it
// is within the coordinate limit.
void PlanChecker::CheckProps() const {
    for (std::size_t i = 0; i < plan_.props.size(); ++i) {
        const PlanProp& p = plan_.props[i];
        const std::string at = "/props/" + std::to_string(i);
        const Vector3& v = p.position;
        if (!Within(v.x, limits::kMaxLevelCoordinate) || !Within(v.y, limits::kMaxLevelCoordinate) ||
            !Within(v.z, limits::kMaxLevelCoordinate))
            Fail(at + "/position", "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) +
                                       "]: a coordinate must be a finite number within " +
                                       Num(limits::kMaxLevelCoordinate) + " m of the level's origin");
        if (!std::isfinite(p.yaw)) Fail(at + "/yaw", "must be a finite number of degrees, got " + Num(p.yaw));
    }
}

// Finds walls by treating each room as four edges. Edges on the same line are grouped, the line is
// cut wherever an edge starts or ends, and each piece between two cuts becomes a wall that knows
// the room on either side. For a corridor with z 0 to 28 and a ward with z 2 to 10 sharing x =
// 1.5, the cuts 0, 2, 10, 28 give three walls: corridor to outside, corridor to ward, corridor to
// outside.
void PlanChecker::FindWalls() {
    // One side of one room, in the same axis convention as LayoutWall. `roomOnPlus` tells whether
    // the room lies on the higher-coordinate side of the line, as it does for its West and South
    // edges.
    struct Edge {
        int axis;
        float line, from, to;
        int room;
        bool roomOnPlus;
    };
    std::vector<Edge> edges;
    for (std::size_t i = 0; i < layout_.rooms.size(); ++i) {
        const LayoutRoom& r = layout_.rooms[i];
        const int ri = static_cast<int>(i);
        edges.push_back({0, r.x0, r.z0, r.z1, ri, true});   // West
        edges.push_back({0, r.x1, r.z0, r.z1, ri, false});  // East
        edges.push_back({1, r.z0, r.x0, r.x1, ri, true});   // South
        edges.push_back({1, r.z1, r.x0, r.x1, ri, false});  // North
    }
    // Brings edges of one line next to each other, which the grouping below relies on. The stable
    // sort keeps edges with equal lines in room order, so the same plan gives the same walls in
    // the same order.
    std::stable_sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) {
        return a.axis != b.axis ? a.axis < b.axis : a.line < b.line;
    });
    for (std::size_t first = 0; first < edges.size();) {
        // Takes in the run of edges on this line. Each edge is compared with its neighbour, so
        // lines that differ by rounding still meet in one group.
        std::size_t last = first + 1;
        while (last < edges.size() && edges[last].axis == edges[first].axis &&
               edges[last].line - edges[last - 1].line < kEps)
            ++last;
        std::vector<float> cuts;
        for (std::size_t e = first; e < last; ++e) {
            cuts.push_back(edges[e].from);
            cuts.push_back(edges[e].to);
        }
        // unique only compares neighbours, so the cuts must be sorted first. Merging near-equal
        // cuts avoids sliver walls between corners that differ by less than kEps.
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end(), [](float a, float b) { return b - a < kEps; }),
                   cuts.end());
        const std::size_t wallsBefore = layout_.walls.size();
        for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
            // Tests the middle of the piece, which is clear of the cuts at its ends, so small
            // differences in corner coordinates cannot decide which rooms border it.
            const float mid = (cuts[c] + cuts[c + 1]) * 0.5f;
            int minus = -1, plus = -1;
            for (std::size_t e = first; e < last; ++e)
                if (edges[e].from < mid && mid < edges[e].to)
                    (edges[e].roomOnPlus ? plus : minus) = edges[e].room;
            // A gap between rooms that lie on the same line but apart: no room on either side, so
            // no wall.
            if (minus < 0 && plus < 0) continue;
            // A cut that leaves both neighbours unchanged must not split the wall, so the previous
            // piece is lengthened instead. The count taken before the loop keeps this from joining
            // onto a wall of another line.
            if (layout_.walls.size() > wallsBefore) {
                LayoutWall& prev = layout_.walls.back();
                if (prev.minusRoom == minus && prev.plusRoom == plus && std::fabs(prev.to - cuts[c]) < kEps) {
                    prev.to = cuts[c + 1];
                    continue;
                }
            }
            LayoutWall wall;
            wall.axis = edges[first].axis;
            wall.line = edges[first].line;
            wall.from = cuts[c];
            wall.to = cuts[c + 1];
            wall.minusRoom = minus;
            wall.plusRoom = plus;
            // The outside counts as height 0, so an outer wall takes its one room's ceiling.
            // Between ceilings of 2.5 and 3 m the wall is 3 m high.
            wall.height = std::max(minus >= 0 ? layout_.rooms[minus].ceilingHeight : 0.0f,
                                   plus >= 0 ? layout_.rooms[plus].ceilingHeight : 0.0f);
            layout_.walls.push_back(wall);
        }
        first = last;
    }
}

std::string PlanChecker::WallName(const LayoutWall& wall) const {
    const auto name = [&](int room) {
        return room < 0 ? std::string("the outside") : Quote(layout_.rooms[room].name);
    };
    return "the wall between " + name(wall.minusRoom) + " and " + name(wall.plusRoom);
}

// Finds the wall under an opening or window, checks that it fits and adds it to the layout. The
// caller has filled in the pointer, bottom, top, frame and door or glass fields; the position,
// rooms, wall, yaw and centre are set here. Needs FindWalls to have run. `kind` words the messages
// and picks the key to blame.
void PlanChecker::PlaceOpening(LayoutOpening o, int roomIndex, PlanWall side, float at, float width,
                               const std::string& kind) {
    const LayoutRoom& room = layout_.rooms[roomIndex];
    const float h = layout_.wallThickness * 0.5f;
    // Where the side lies, which way along it "at" counts, and the yaw that faces into the room.
    struct Side {
        int axis;
        float line, lo, hi;
        bool roomOnPlus;
        float yaw;
    };
    // A yaw of 0 faces +Z, so a South wall, whose room lies towards +Z, gets 0, and a West wall,
    // whose room lies towards +X, gets 90.
    const Side s = side == PlanWall::West    ? Side{0, room.x0, room.z0, room.z1, true, 90}
                   : side == PlanWall::East  ? Side{0, room.x1, room.z0, room.z1, false, 270}
                   : side == PlanWall::South ? Side{1, room.z0, room.x0, room.x1, true, 0}
                                             : Side{1, room.z1, room.x0, room.x1, false, 180};
    const int axis = s.axis;
    const float line = s.line, lo = s.lo, hi = s.hi, yaw = s.yaw;
    const bool roomOnPlus = s.roomOnPlus;
    const std::string sideName = std::string(EnumName(side));
    if (!(width > 0))
        Fail(o.pointer + "/width", "negative or zero size: the " + kind + " is " + Num(width) + " m wide");
    // Also turns away a NaN "at", so `u` below lies on the room's side.
    if (!(at >= 0 && at <= hi - lo))
        Fail(o.pointer + "/at", "the " + kind + " is not on any wall: \"at\" " + Num(at) +
                                    " lies outside the " + sideName + " wall of " + Quote(room.name) +
                                    " (0 to " + Num(hi - lo) + " m)");
    // From here on positions are level coordinates along the wall. For a room starting at z = 2,
    // "at" 2 on its West wall gives u = 4.
    const float u = lo + at;
    const LayoutWall* wall = nullptr;
    int wallIndex = -1;
    for (std::size_t w = 0; w < layout_.walls.size() && !wall; ++w) {
        const LayoutWall& c = layout_.walls[w];
        if (c.axis != axis || std::fabs(c.line - line) >= kEps) continue;
        // One line can carry walls of several rooms, so the wall must have this room on the
        // expected side. A room's side may be split into several walls when it has different
        // neighbours along it; the next test picks the stretch holding `u`, and at a joint the
        // first one found wins.
        if ((roomOnPlus ? c.plusRoom : c.minusRoom) != roomIndex) continue;
        if (u < c.from - kEps || u > c.to + kEps) continue;
        wall = &c;
        wallIndex = static_cast<int>(w);
    }
    if (!wall) Fail(o.pointer + "/at", "the " + kind + " is not on any wall of " + Quote(room.name));
    // Half a wall thickness at each end is kept free for the walls that meet there. A wall from 2
    // to 10 with 0.2 m walls is clear from 2.1 to 9.9, that is 7.8 m.
    const float clearFrom = wall->from + h, clearTo = wall->to - h;
    // Checked before the position, so that an opening no place on the wall could hold is blamed on
    // its width and not on "at".
    if (width > clearTo - clearFrom + kEps)
        Fail(o.pointer + "/width", "the " + kind + " is " + Num(width) + " m wide, wider than its wall (" +
                                       WallName(*wall) + " is " + Num(clearTo - clearFrom) + " m clear)");
    o.u0 = u - width * 0.5f;
    o.u1 = u + width * 0.5f;
    // An opening must fit in one stretch: it may not reach across the joint where the neighbouring
    // room changes, even if the room's own side runs on. Centre 4 and width 1.2 span 3.4 to 4.6,
    // inside 2.1 to 9.9.
    if (o.u0 < clearFrom - kEps || o.u1 > clearTo + kEps)
        Fail(o.pointer + "/at", "the " + kind + " runs past the end of its wall: it spans " + Num(o.u0 - lo) +
                                    " to " + Num(o.u1 - lo) + " m along the " + sideName + " wall of " +
                                    Quote(room.name) + ", " + WallName(*wall) + " is clear from " +
                                    Num(clearFrom - lo) + " to " + Num(clearTo - lo) + " m");
    o.room = roomIndex;
    o.otherRoom = roomOnPlus ? wall->minusRoom : wall->plusRoom;
    o.wall = wallIndex;
    float ceiling = room.ceilingHeight;
    // The hole shows in both rooms, so the lower ceiling limits it, although the wall itself is as
    // high as the higher one.
    if (o.otherRoom >= 0) ceiling = std::min(ceiling, layout_.rooms[o.otherRoom].ceilingHeight);
    // Also the upper bound for heights, including an infinite one. A window with its sill at 0 has
    // bottom 0 like a doorway, so `kind` is asked too, to name the key the plan really has.
    if (o.top > ceiling + kEps)
        Fail(o.pointer + (o.bottom > 0 || kind == "window" ? "/top" : "/height"),
             "the " + kind + " reaches " + Num(o.top) + " m, higher than the ceiling (" + Num(ceiling) +
                 " m)");
    // Both rooms share the one wall and its list, so an opening written for one room is also
    // checked against those written for the other. Any overlap along the wall fails, whatever the
    // heights; openings that only touch pass.
    for (int other : layout_.walls[wallIndex].openings) {
        const LayoutOpening& p = layout_.openings[other];
        if (o.u0 < p.u1 - kEps && p.u0 < o.u1 - kEps)
            Fail(o.pointer, "the " + kind + " overlaps " + p.pointer + " on " + WallName(*wall));
    }
    // Keeps the yaw below 360 when flipped: an East wall's 270 plus 180 becomes 90.
    o.facingYaw = std::fmod(yaw + (o.doorFlip ? 180.0f : 0.0f), 360.0f);
    const float mid = (o.u0 + o.u1) * 0.5f;
    o.center = axis == 0 ? Vector3(line, o.bottom, mid) : Vector3(mid, o.bottom, line);
    // The index is taken before the push, since that is where the opening will land. After the
    // move `o` must not be read, so its start is fetched back from the layout.
    const int index = static_cast<int>(layout_.openings.size());
    layout_.openings.push_back(std::move(o));
    std::vector<int>& list = layout_.walls[wallIndex].openings;
    const float u0 = layout_.openings[index].u0;
    // Inserts by start position, keeping the wall's list sorted whatever order the plan names its
    // openings in, with windows mixed in among the doorways.
    list.insert(std::upper_bound(list.begin(), list.end(), u0,
                                 [&](float start, int other) { return start < layout_.openings[other].u0; }),
                index);
}

// Runs the stages in the order they need: counts and plan-wide values, rooms, chunk limits, walls,
// then what is cut into the walls. Returns only if every check passes, so a caller never gets a
// half-filled layout.
FloorPlanLayout PlanChecker::Run() {
    layout_.file = file_;
    // Counts first: every later check walks these lists, some of them in pairs.
    RequireAtMost(plan_.rooms.size(), limits::kMaxPlanRooms, "/rooms", "rooms");
    RequireAtMost(plan_.openings.size(), limits::kMaxPlanOpenings, "/openings", "openings");
    RequireAtMost(plan_.windows.size(), limits::kMaxPlanOpenings, "/windows", "windows");
    RequireAtMost(plan_.props.size(), limits::kMaxPlanProps, "/props", "props");
    RequirePositive(plan_.wallThickness, "/wallThickness");
    RequireCeiling(plan_.ceilingHeight, "/ceilingHeight");
    RequireNotNegative(plan_.wainscotHeight, "/wainscotHeight");
    // 0 is a setting of its own, one piece per room, so it is let past the minimum length.
    if (!(plan_.chunkLength == 0 ||
          (plan_.chunkLength >= limits::kMinChunkLength && std::isfinite(plan_.chunkLength))))
        Fail("/chunkLength", "must be 0 (each room in one piece) or at least " +
                                 Num(limits::kMinChunkLength) + " m, got " + Num(plan_.chunkLength));
    RequireNotNegative(plan_.frameWidth, "/frameWidth");
    RequireFinite(plan_.frameColor, "/frameColor");
    RequireFinite(plan_.glassColor, "/glassColor");
    layout_.wallThickness = plan_.wallThickness;
    layout_.chunkLength = plan_.chunkLength;
    layout_.frameColor = plan_.frameColor;
    layout_.frameWidth = plan_.frameWidth;
    layout_.glassColor = plan_.glassColor;
    ReadRooms();
    CheckChunks();
    FindWalls();

    // Names are unique and not empty once ReadRooms has passed, so at most one room matches and an
    // empty name matches none; it gets a message of its own.
    const auto roomIndex = [&](const std::string& name, const std::string& pointer) {
        for (std::size_t i = 0; i < layout_.rooms.size(); ++i)
            if (layout_.rooms[i].name == name) return static_cast<int>(i);
        if (name.empty()) Fail(pointer, "names no room (\"room\" is missing)");
        Fail(pointer, "no room is named " + Quote(name));
    };
    for (std::size_t i = 0; i < plan_.openings.size(); ++i) {
        const PlanOpening& p = plan_.openings[i];
        LayoutOpening o;
        o.pointer = "/openings/" + std::to_string(i);
        const int room = roomIndex(p.room, o.pointer + "/room");
        // Only the lower bound is checked here; PlaceOpening compares the top with the ceilings.
        if (!(p.height > 0))
            Fail(o.pointer + "/height", "negative or zero size: the opening is " + Num(p.height) + " m high");
        o.bottom = 0;
        o.top = p.height;
        o.frame = p.frame;
        o.door = p.door;
        o.doorFlip = p.doorFlip;
        o.doorName = p.name;
        PlaceOpening(std::move(o), room, p.wall, p.at, p.width, "opening");
    }
    // Windows come after all openings and go into the same lists, so a window that overlaps a
    // doorway is the one reported.
    for (std::size_t i = 0; i < plan_.windows.size(); ++i) {
        const PlanWindow& p = plan_.windows[i];
        LayoutOpening o;
        o.pointer = "/windows/" + std::to_string(i);
        const int room = roomIndex(p.room, o.pointer + "/room");
        RequireNotNegative(p.sill, o.pointer + "/sill");
        // As the sill is already known to be 0 or more, this also makes the top positive, and a
        // NaN top fails it.
        if (!(p.top > p.sill))
            Fail(o.pointer + "/top",
                 "the top (" + Num(p.top) + " m) must be above the sill (" + Num(p.sill) + " m)");
        o.bottom = p.sill;
        o.top = p.top;
        o.frame = p.frame;
        o.glass = p.glass;
        PlaceOpening(std::move(o), room, p.wall, p.at, p.width, "window");
    }
    CheckProps();
    // The explicit move is needed because layout_ is a member: a plain return would copy all the
    // lists.
    return std::move(layout_);
}

}  // namespace

int FloorPlanLayout::ChunkCount(const LayoutRoom& room) const {
    const double pieces = Pieces(std::max(room.x1 - room.x0, room.z1 - room.z0), chunkLength);
    // Capped while still a double, since converting a value too large for int is undefined.
    return static_cast<int>(std::min(pieces, static_cast<double>(limits::kMaxRoomChunks)));
}

int FloorPlanLayout::RoomAt(float x, float z) const {
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i].Contains(x, z)) return static_cast<int>(i);
    return -1;
}

FloorPlanLayout LayOutFloorPlan(const FloorPlan& plan, const std::string& file) {
    // The checker is a temporary that lives until the end of this statement, so its references to
    // the arguments stay valid throughout.
    return PlanChecker(plan, file).Run();
}

}  // namespace nw
