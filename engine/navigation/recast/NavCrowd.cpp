/*
 * Moves a crowd of agents over a Detour navigation mesh. A step first syncs settings, transforms
 * and stale paths, then runs sensing, steering, avoidance, acceleration, overlap resolution and
 * the move back onto the mesh as separate passes, so that agents work from one another's finished
 * results of the pass before. Agents live in reusable slots; the active list holds slot numbers,
 * while the grid and the neighbour lists hold positions in the active list and so mean something
 * only within one step. Agents can be placed once SetWorld has supplied a mesh, and MeshChanged
 * makes them recheck their paths after tiles were rebuilt. Paths handed out come from a per-agent
 * cache that is rebuilt on demand.
 */
#include "engine/navigation/detail/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>
#include <DetourProximityGrid.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/detail/NavWorld.h"

namespace nw::detail {

namespace {

// Also the size of the search buffer in Scratch, whose result is copied into the corridor, so both
// must grow together.
constexpr int kMaxPath = 512;        // polygons in an agent's corridor
constexpr int kSteerCorners = 4;     // corners looked at while steering
constexpr int kQueryCorners = 256;   // corners of a path handed out
// Also the number of circles the avoidance query is created for; Avoid can hand it the whole
// neighbour list.
constexpr int kMaxNeighbours = 6;    // agents avoided at once
constexpr int kCheckLookAhead = 10;  // corridor polygons checked every step
constexpr int kCollisionIterations = 4;
// Below one, so that overlaps close gradually: a lone pair keeps 30% of its overlap after one
// iteration and under 1% after four.
constexpr float kCollisionResolveFactor = 0.7f;
// An agent of radius 0.5 looks 6 units around itself.
constexpr float kQueryRangeRadii = 12.0f;     // neighbour and wall search range, in agent radii
constexpr float kOptimizeRangeRadii = 30.0f;  // shortcut search range, in agent radii
constexpr float kArriveEpsilon = 1e-3f;
constexpr float kTurnMinSpeed = 0.05f;

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }
void Copy(float* out, const Vector3& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// How much of an overlap with `other` this agent resolves by moving itself.
float PushShare(int priority, int otherPriority) {
    // Smaller numbers are more important: an agent of priority 60 takes the whole push from one of
    // priority 50, which itself takes none.
    if (otherPriority < priority) return 1.0f;
    if (otherPriority == priority) return 0.5f;
    return 0.0f;
}

}  // namespace

// The simulation state of one slot. A null owner marks the slot as free; the object stays
// allocated and Add resets it for the next owner.
struct NavCrowd::Agent {
    NavMeshAgent* owner = nullptr;
    // While the agent is placed, the first polygon is the one under it, even when it has no path.
    dtPathCorridor corridor;
    dtLocalBoundary boundary;
    // True when `pos` was found on the mesh; unplaced agents stay out of the active list.
    bool placed = false;
    bool hasPath = false;
    // Asks the next SyncAgents to search again towards `requested`.
    bool replan = false;
    NavMeshPathStatus status = NavMeshPathStatus::Complete;
    // Velocities pass through in order: dvel is what steering wants, nvel what avoidance allows,
    // vel what acceleration reaches. disp is the push of one overlap iteration.
    float pos[3]{}, vel[3]{}, dvel[3]{}, nvel[3]{}, disp[3]{};
    float desiredSpeed = 0;
    Vector3 requested{0};  // the destination as asked for; paths are planned again towards it
    Vector3 goal{0};       // the destination moved onto the mesh

    // Filled by Sense and used by Steer in the same step.
    float corners[kSteerCorners * 3]{};
    unsigned char cornerFlags[kSteerCorners]{};
    dtPolyRef cornerPolys[kSteerCorners]{};
    int cornerCount = 0;

    int neighbours[kMaxNeighbours]{};  // indices into the active list
    // Squared horizontal distances in ascending order, kept in step with `neighbours`.
    float neighbourDistance[kMaxNeighbours]{};
    int neighbourCount = 0;

    // The owner's settings, read once per step.
    float radius = 0.5f, height = 2, speed = 0, acceleration = 0, stoppingDistance = 0;
    int priority = 50;

    Vector3 written{0};  // the transform position last written, to notice moves made by others
    // Whether `written` holds a position yet; it also tells that `pos` once came from a successful
    // placement.
    bool wrote = false;

    // Cache for Path and RemainingDistance, valid while pathDirty is false.
    NavMeshPath path;
    float remaining = 0;
    bool pathDirty = true;

    Agent() {
        corridor.init(kMaxPath);
        // The extra room is for the agent's own position, which RefreshPath puts ahead of the
        // corners.
        path.corners.reserve(kQueryCorners + 2);  // handed-out paths never grow mid-game
    }
};

// Work buffers shared by all agents, filled and read within a single call. Two calls that plan or
// refresh paths must therefore not run at the same time.
struct NavCrowd::Scratch {
    dtPolyRef path[kMaxPath];
    float corners[kQueryCorners * 3];
    unsigned char cornerFlags[kQueryCorners];
    dtPolyRef cornerPolys[kQueryCorners];
};

NavCrowd::NavCrowd()
    : avoidance_(dtAllocObstacleAvoidanceQuery()),
      avoidanceParams_(std::make_unique<dtObstacleAvoidanceParams>()),
      scratch_(std::make_unique<Scratch>()) {
    // Room for a full neighbour list and for the eight wall segments a dtLocalBoundary can keep.
    avoidance_->init(kMaxNeighbours, 8);
    dtObstacleAvoidanceParams& p = *avoidanceParams_;
    // Sampling starts from the desired velocity scaled by this bias. The weights below penalise
    // candidates that stray from the desired or current velocity, pass on the worse side, or lead
    // to an early collision within horizTime seconds.
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    // Seven directions on two rings plus the centre give up to 15 candidates a round; three rounds
    // narrow in on the best one.
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 3;
}

NavCrowd::~NavCrowd() = default;

void NavCrowd::DetourFree::operator()(dtProximityGrid* grid) const { dtFreeProximityGrid(grid); }
void NavCrowd::DetourFree::operator()(dtObstacleAvoidanceQuery* query) const {
    dtFreeObstacleAvoidanceQuery(query);
}

// Reuses a freed slot before growing the list. The returned number identifies the agent until
// Remove, after which another agent may get it.
int NavCrowd::Add(NavMeshAgent& owner) {
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(slots_.size());
        // Held by pointer, so Agent objects keep their addresses when the list grows.
        slots_.push_back(std::make_unique<Agent>());
    }
    Agent& a = At(slot);
    a.owner = &owner;
    a.placed = a.hasPath = a.replan = a.wrote = false;
    a.status = NavMeshPathStatus::Complete;
    dtVset(a.vel, 0, 0, 0);
    dtVset(a.dvel, 0, 0, 0);
    dtVset(a.nvel, 0, 0, 0);
    Copy(a.pos, owner.transform().position());
    // Polygon 0 means none; PlaceAt supplies a real one when there is a mesh.
    a.corridor.reset(0, a.pos);
    a.boundary.reset();
    a.cornerCount = a.neighbourCount = 0;
    a.pathDirty = true;
    ++count_;

    // Room to step every agent without growing anything mid-frame.
    active_.reserve(slots_.size());
    // An agent takes one grid item per cell it overlaps; 32 covers radii up to a few metres.
    const int wanted = std::min(static_cast<int>(slots_.size()) * 32, 65535);
    // Doubling spares a reallocation per added agent: the first wants 32 items and gets 256,
    // enough for eight; the ninth wants 288 and gets 576. The cap keeps item indices within 16
    // bits.
    if (wanted > gridCapacity_) {
        gridCapacity_ = std::min(std::max(wanted * 2, 256), 65535);
        grid_.reset();  // two large grids never live at once
        grid_.reset(dtAllocProximityGrid());
        grid_->init(gridCapacity_, 1.5f);
    }
    // Without a mesh the agent waits unplaced until SetWorld.
    if (world_) PlaceAt(a, owner.transform().position());
    return slot;
}

void NavCrowd::Remove(int slot) {
    // Empty slots are ignored too, so removing an agent twice cannot put its slot on the free list
    // twice.
    if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !At(slot).owner) return;
    Agent& a = At(slot);
    a.owner = nullptr;
    a.placed = a.hasPath = false;
    free_.push_back(slot);
    --count_;
}

// Polygon ids belong to one mesh, so whatever holds them is dropped here. Destinations survive:
// agents with a path are marked to plan again on the new mesh. A null world leaves the agents
// unplaced.
void NavCrowd::SetWorld(NavWorld* world) {
    world_ = world;
    for (auto& slot : slots_) {
        Agent& a = *slot;
        if (!a.owner) continue;
        a.placed = false;
        a.corridor.reset(0, a.pos);
        a.boundary.reset();
        a.cornerCount = a.neighbourCount = 0;
        a.replan = a.hasPath;
        a.pathDirty = true;
        // An agent that drives its transform, or was never placed, starts from the transform; one
        // that simulates apart from it continues from its own position.
        if (world_)
            PlaceAt(a, (a.owner->updatePosition() || !a.wrote) ? a.owner->transform().position()
                                                               : ToVector(a.pos));
    }
}

// For tiles rebuilt within the same mesh, where agents keep their place. New paths are not
// searched here but in the next step, so several rebuilds in between cost one search.
void NavCrowd::MeshChanged() {
    if (!world_) return;
    dtNavMeshQuery* q = world_->query();
    const dtQueryFilter* f = world_->filter();
    for (auto& slot : slots_) {
        Agent& a = *slot;
        if (!a.owner || !a.placed) continue;
        a.boundary.reset();
        a.pathDirty = true;
        if (!a.hasPath) continue;
        // A partial path may have become complete (a door opened); any other path only if it crossed
        // a rebuilt tile, whose polygons have new ids.
        if (a.status != NavMeshPathStatus::Complete || !a.corridor.isValid(a.corridor.getPathCount(), q, f) ||
            !q->isValidPolyRef(a.corridor.getFirstPoly(), f))
            a.replan = true;
    }
}

// Taking a copy gives all passes of a step the same values. The lower limits keep search ranges
// and collision sizes above zero.
void NavCrowd::Snapshot(Agent& a) const {
    const NavMeshAgent& o = *a.owner;
    a.radius = std::max(o.radius(), 0.01f);
    a.height = std::max(o.height(), 0.01f);
    a.speed = o.speed();
    a.acceleration = o.acceleration();
    a.stoppingDistance = o.stoppingDistance();
    a.priority = o.avoidancePriority();
}

// Puts the agent at rest on the mesh point nearest `point`. If none is found it becomes unplaced
// at `point` itself, yet hasPath stays set, so a later success plans again towards the old
// destination.
void NavCrowd::Relocate(Agent& a, const Vector3& point) {
    a.pathDirty = true;
    a.cornerCount = 0;
    a.boundary.reset();
    dtVset(a.vel, 0, 0, 0);
    dtVset(a.dvel, 0, 0, 0);
    dtVset(a.nvel, 0, 0, 0);
    std::uint32_t ref = 0;
    Vector3 nearest;
    if (!world_ || !world_->Locate(point, ref, nearest)) {
        a.placed = false;
        Copy(a.pos, point);
        a.corridor.reset(0, a.pos);
        return;
    }
    a.placed = true;
    Copy(a.pos, nearest);
    a.corridor.reset(ref, a.pos);
    if (a.hasPath) a.replan = true;
}

// Places the agent at the mesh point nearest `point`, taken from its transform, which it then follows.
void NavCrowd::PlaceAt(Agent& a, const Vector3& point) {
    Relocate(a, point);
    if (!a.placed) return;
    // Remembers the transform as it stands, not the mesh point, so the same position is not taken
    // for another teleport in the next step.
    a.written = a.owner->transform().position();
    a.wrote = true;
}

// An agent that updates its transform follows moves others make to it (a teleport); an unplaced agent
// is looked for again, where its transform is or, if it simulates on its own, where it was.
void NavCrowd::FollowTransform(Agent& a) {
    const NavMeshAgent& o = *a.owner;
    if (o.updatePosition()) {
        const Vector3 p = o.transform().position();
        // The squared limit equals a move of 0.0001 units, so rounding in the transform does not
        // count as a teleport.
        if (!a.placed || !a.wrote || glm::dot(p - a.written, p - a.written) > 1e-8f) {
            PlaceAt(a, p);
            return;
        }
    } else if (!a.placed) {
        PlaceAt(a, a.wrote ? ToVector(a.pos) : o.transform().position());
        return;
    }
    // The polygon underfoot disappears when its tile is rebuilt; the agent then looks for the new
    // one where it stands.
    if (!world_->query()->isValidPolyRef(a.corridor.getFirstPoly(), world_->filter()))
        Relocate(a, ToVector(a.pos));
}

// Keeps the agent placed by shrinking the corridor to the polygon underfoot. The status becomes
// Complete, so callers reporting a failure set Invalid afterwards.
void NavCrowd::ClearPath(Agent& a) {
    a.hasPath = false;
    a.replan = false;
    a.status = NavMeshPathStatus::Complete;
    a.cornerCount = 0;
    a.pathDirty = true;
    a.corridor.reset(a.corridor.getFirstPoly(), a.pos);
}

bool NavCrowd::Plan(Agent& a) {
    std::uint32_t endRef = 0;
    Vector3 end;
    // Starts from the point as asked for, not from `goal`, because the nearest mesh point may
    // differ after a rebuild. A failure drops the path, so it is not tried again each step.
    if (!world_->Locate(a.requested, endRef, end)) {
        ClearPath(a);
        a.status = NavMeshPathStatus::Invalid;
        return false;
    }
    return PlanTo(a, endRef, end);
}

// The agent must be placed, since the search starts at the corridor's first polygon. Any failure
// removes the previous path as well.
bool NavCrowd::PlanTo(Agent& a, std::uint32_t endRef, const Vector3& end) {
    dtNavMeshQuery* q = world_->query();
    const dtQueryFilter* f = world_->filter();
    a.replan = false;
    a.pathDirty = true;
    a.goal = end;
    float endPos[3];
    Copy(endPos, end);
    int count = 0;
    const dtStatus status =
        q->findPath(a.corridor.getFirstPoly(), endRef, a.pos, endPos, f, scratch_->path, &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) {
        ClearPath(a);
        a.status = NavMeshPathStatus::Invalid;
        return false;
    }
    // The path may stop early because the end is unreachable or because the buffer is full; in
    // either case the last polygon is not the end polygon.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || scratch_->path[count - 1] != endRef;
    // The corridor's target has to lie in its last polygon, so a partial path aims at the point
    // there closest to the destination. `goal` keeps the full destination.
    if (partial) {
        float closest[3];
        if (dtStatusSucceed(q->closestPointOnPoly(scratch_->path[count - 1], endPos, closest, nullptr)))
            dtVcopy(endPos, closest);
    }
    a.corridor.setCorridor(endPos, scratch_->path, count);
    a.hasPath = true;
    a.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

// Collects up to kMaxNeighbours nearest agents by insertion into a sorted list. `index` and the
// stored neighbours are positions in the active list, not slots.
void NavCrowd::FindNeighbours(int index, float range) {
    Agent& a = At(active_[static_cast<std::size_t>(index)]);
    a.neighbourCount = 0;
    constexpr int kMaxIds = 32;
    unsigned short ids[kMaxIds];
    const int n = grid_->queryItems(a.pos[0] - range, a.pos[2] - range, a.pos[0] + range, a.pos[2] + range,
                                    ids, kMaxIds);
    for (int i = 0; i < n; ++i) {
        const int other = ids[i];
        if (other == index) continue;
        const Agent& b = At(active_[static_cast<std::size_t>(other)]);
        float diff[3];
        dtVsub(diff, a.pos, b.pos);
        // Skips agents on other floors: two agents of height 2 ignore each other once they are 2
        // or more apart vertically.
        if (std::abs(diff[1]) >= (a.height + b.height) * 0.5f) continue;
        diff[1] = 0;
        const float distSqr = dtVlenSqr(diff);
        if (distSqr > range * range) continue;
        // Nearest first.
        int at = a.neighbourCount;
        while (at > 0 && a.neighbourDistance[at - 1] > distSqr) --at;
        // With six kept, a candidate farther than all of them ends at position 6 and is dropped; a
        // nearer one shifts the rest and pushes out the last.
        if (at >= kMaxNeighbours) continue;
        const int last = std::min(a.neighbourCount, kMaxNeighbours - 1);
        for (int j = last; j > at; --j) {
            a.neighbours[j] = a.neighbours[j - 1];
            a.neighbourDistance[j] = a.neighbourDistance[j - 1];
        }
        a.neighbours[at] = other;
        a.neighbourDistance[at] = distSqr;
        a.neighbourCount = std::min(a.neighbourCount + 1, kMaxNeighbours);
    }
}

void NavCrowd::Step(float dt) {
    if (!world_) return;
    // Comes before the time check, so agents are placed and paths planned even when dt is zero.
    SyncAgents();
    if (dt <= 0 || active_.empty()) return;
    FillGrid();
    // Needs the finished grid, because an agent may neighbour one that comes later in the list.
    for (int k = 0; k < static_cast<int>(active_.size()); ++k) Sense(k);
    for (int slot : active_) Steer(At(slot));
    // Reads the neighbours' desired and current velocities, so all agents must have steered and
    // none accelerated yet.
    for (int slot : active_) Avoid(At(slot));
    for (int slot : active_) Accelerate(At(slot), dt);
    ResolveOverlaps();
    for (int slot : active_) StayOnMesh(At(slot), dt);
}

// Reads each agent's settings, follows moves made to its transform and plans again where its path
// went stale; the placed ones make up the active list of this step.
void NavCrowd::SyncAgents() {
    dtNavMeshQuery* q = world_->query();
    const dtQueryFilter* f = world_->filter();
    active_.clear();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Agent& a = *slots_[i];
        if (!a.owner) continue;
        Snapshot(a);
        FollowTransform(a);
        if (!a.placed) continue;
        // Checking only the next few polygons keeps this cheap; changes farther along are caught
        // by MeshChanged or when the agent gets closer.
        if (a.hasPath && !a.replan && !a.corridor.isValid(kCheckLookAhead, q, f)) a.replan = true;
        if (a.hasPath && a.replan) Plan(a);
        // Agents without a path are active too, so that others avoid them and overlaps can push
        // them.
        active_.push_back(static_cast<int>(i));
    }
}

void NavCrowd::FillGrid() {
    grid_->clear();
    for (std::size_t k = 0; k < active_.size(); ++k) {
        const Agent& a = At(active_[k]);
        // The item id is the position in the active list, which FindNeighbours relies on.
        grid_->addItem(static_cast<unsigned short>(k), a.pos[0] - a.radius, a.pos[2] - a.radius,
                       a.pos[0] + a.radius, a.pos[2] + a.radius);
    }
}

// Walls and agents nearby; corners to steer to.
void NavCrowd::Sense(int index) {
    dtNavMeshQuery* q = world_->query();
    const dtQueryFilter* f = world_->filter();
    Agent& a = At(active_[static_cast<std::size_t>(index)]);
    const float range = a.radius * kQueryRangeRadii;
    // Wall segments are gathered again after moving a quarter of the range, 1.5 units at radius
    // 0.5, or when their polygons became invalid. A reset boundary has a far-off centre, which
    // forces the update.
    if (dtVdist2DSqr(a.pos, a.boundary.getCenter()) > dtSqr(range * 0.25f) || !a.boundary.isValid(q, f))
        a.boundary.update(a.corridor.getFirstPoly(), a.pos, range, q, f);
    FindNeighbours(index, range);
    a.cornerCount = 0;
    if (!a.hasPath) return;
    a.cornerCount = a.corridor.findCorners(a.corners, a.cornerFlags, a.cornerPolys, kSteerCorners, q, f);
    if (a.cornerCount > 0) {
        // Aims the shortcut at the corner after the next one where there is one, so the corridor
        // can straighten past the first.
        const float* next = &a.corners[std::min(1, a.cornerCount - 1) * 3];
        a.corridor.optimizePathVisibility(next, a.radius * kOptimizeRangeRadii, q, f);
    }
}

// Desired velocity: towards the next corner, braking so as to stop at the stopping distance.
void NavCrowd::Steer(Agent& a) const {
    dtVset(a.dvel, 0, 0, 0);
    a.desiredSpeed = 0;
    if (!a.hasPath || a.owner->isStopped() || a.cornerCount == 0) return;
    // If the last known corner is not the end, more corners follow and the remaining length is
    // unknown, so there is neither braking nor arrival yet.
    const bool endInView = (a.cornerFlags[a.cornerCount - 1] & DT_STRAIGHTPATH_END) != 0;
    float toEnd = 0;
    if (endInView) {
        toEnd = dtVdist(a.pos, a.corners);
        for (int c = 1; c < a.cornerCount; ++c) toEnd += dtVdist(&a.corners[(c - 1) * 3], &a.corners[c * 3]);
        if (toEnd <= a.stoppingDistance + kArriveEpsilon) return;
    }
    float dir[3];
    dtVsub(dir, a.corners, a.pos);
    dir[1] = 0;
    const float length = dtVlen(dir);
    // The corner lies directly above, below or at the agent, which gives no direction to walk in.
    if (length < 1e-6f) return;
    dtVscale(dir, dir, 1.0f / length);
    float speed = a.speed;
    // The speed from which constant deceleration stops in the distance left, v = sqrt(2ad): with
    // acceleration 8 and 1 unit to go it is 4.
    if (endInView && a.owner->autoBraking())
        speed =
            std::min(speed, std::sqrt(2.0f * a.acceleration * std::max(0.0f, toEnd - a.stoppingDistance)));
    a.desiredSpeed = speed;
    dtVscale(a.dvel, dir, speed);
}

// Avoidance. Neighbours of the same priority share the effort (reciprocal velocity obstacles); a more
// important one is treated as not giving way at all, by handing the sampler the velocity that makes
// its reciprocal test a plain velocity obstacle; less important ones are not avoided.
void NavCrowd::Avoid(Agent& a) {
    // Agents that do not want to move do not dodge either; only ResolveOverlaps shifts them.
    if (a.desiredSpeed <= 0) {
        dtVset(a.nvel, 0, 0, 0);
        return;
    }
    avoidance_->reset();
    for (int j = 0; j < a.neighbourCount; ++j) {
        const Agent& b = At(active_[static_cast<std::size_t>(a.neighbours[j])]);
        if (b.priority > a.priority) continue;
        if (b.priority == a.priority) {
            avoidance_->addCircle(b.pos, b.radius, b.vel, b.dvel);
        } else {
            // The sampler tests 2 * candidate - own - other. Passing 2 * b - own as the other
            // velocity leaves 2 * (candidate - b), which points along the plain relative velocity.
            float v[3];
            dtVscale(v, b.vel, 2.0f);
            dtVsub(v, v, a.vel);
            avoidance_->addCircle(b.pos, b.radius, v, b.dvel);
        }
    }
    // Alone, the path (on a mesh already kept clear of walls) is followed as it is; walls only
    // matter when dodging, so that a dodge does not head into one.
    if (avoidance_->getObstacleCircleCount() == 0) {
        dtVcopy(a.nvel, a.dvel);
        return;
    }
    for (int s = 0; s < a.boundary.getSegmentCount(); ++s) {
        const float* seg = a.boundary.getSegment(s);
        // Leaves out wall segments that the agent sees from behind.
        if (dtTriArea2D(a.pos, seg, seg + 3) < 0.0f) continue;
        avoidance_->addSegment(seg, seg + 3);
    }
    avoidance_->sampleVelocityAdaptive(a.pos, a.radius, a.desiredSpeed, a.vel, a.dvel, a.nvel,
                                       avoidanceParams_.get());
}

// Turns towards the new velocity within the acceleration limit, and moves.
void NavCrowd::Accelerate(Agent& a, float dt) const {
    float dv[3];
    dtVsub(dv, a.nvel, a.vel);
    const float ds = dtVlen(dv);
    // With acceleration 8 and a step of 0.02 s, the velocity changes by at most 0.16.
    const float maxDelta = a.acceleration * dt;
    if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
    dtVadd(a.vel, a.vel, dv);
    // Removes tiny leftover velocities, so a stopping agent comes fully to rest.
    if (dtVlen(a.vel) > 1e-4f)
        dtVmad(a.pos, a.pos, a.vel, dt);
    else
        dtVset(a.vel, 0, 0, 0);
}

// Overlaps: each agent moves by its share, so the more important one of a pair stays put.
void NavCrowd::ResolveOverlaps() {
    for (int iter = 0; iter < kCollisionIterations; ++iter) {
        // All displacements are computed from the same positions before any is applied, so the
        // outcome does not depend on agent order.
        for (int k = 0; k < static_cast<int>(active_.size()); ++k) OverlapDisplacement(k);
        for (int slot : active_) {
            Agent& a = At(slot);
            dtVadd(a.pos, a.pos, a.disp);
        }
    }
}

void NavCrowd::OverlapDisplacement(int index) {
    Agent& a = At(active_[static_cast<std::size_t>(index)]);
    dtVset(a.disp, 0, 0, 0);
    float w = 0;
    for (int j = 0; j < a.neighbourCount; ++j) {
        const int other = a.neighbours[j];
        const Agent& b = At(active_[static_cast<std::size_t>(other)]);
        const float share = PushShare(a.priority, b.priority);
        if (share <= 0) continue;
        float diff[3];
        dtVsub(diff, a.pos, b.pos);
        diff[1] = 0;
        const float distSqr = dtVlenSqr(diff);
        const float reach = a.radius + b.radius;
        if (distSqr > reach * reach) continue;
        const float dist = std::sqrt(distSqr);
        float pen;
        if (dist < 1e-4f) {
            // On top of each other: part sideways, in opposite directions.
            const float side = index > other ? 1.0f : -1.0f;
            dtVset(diff, -a.dvel[2] * side, 0, a.dvel[0] * side);
            // Agents without a desired velocity have no sideways direction, so they part along x.
            if (dtVlenSqr(diff) < 1e-8f) dtVset(diff, side, 0, 0);
            pen = 0.01f;
        } else {
            // Dividing by the distance normalises `diff`. Two equal agents of radius 0.5 standing
            // 0.8 apart overlap by 0.2, and each moves 0.2 * 0.5 * 0.7 = 0.07.
            pen = (1.0f / dist) * (reach - dist) * share * kCollisionResolveFactor;
        }
        dtVmad(a.disp, a.disp, diff, pen);
        w += 1;
    }
    // The average rather than the sum, so an agent wedged among several is not thrown far.
    if (w > 0) dtVscale(a.disp, a.disp, 1.0f / w);
}

// Back onto the mesh along the corridor; then the transform follows.
void NavCrowd::StayOnMesh(Agent& a, float dt) {
    // Slides the corridor's position over the mesh towards `pos`, stopping at walls; the position
    // actually reached is then taken back.
    a.corridor.movePosition(a.pos, world_->query(), world_->filter());
    dtVcopy(a.pos, a.corridor.getPos());
    // An agent without a path may still be pushed; the reset moves the corridor's target along and
    // keeps it at one polygon.
    if (!a.hasPath) a.corridor.reset(a.corridor.getFirstPoly(), a.pos);
    a.pathDirty = true;
    WriteTransform(a, dt);
}

void NavCrowd::WriteTransform(Agent& a, float dt) {
    NavMeshAgent& o = *a.owner;
    Transform& t = o.transform();
    if (o.updatePosition()) {
        t.SetPosition(ToVector(a.pos));
        // Read back from the transform, because FollowTransform compares with what the transform
        // reports.
        a.written = t.position();
        a.wrote = true;
    }
    if (!o.updateRotation()) return;
    const float speed = std::sqrt(a.vel[0] * a.vel[0] + a.vel[2] * a.vel[2]);
    // At very low speed the direction of the velocity is mostly noise and would make the agent
    // twitch.
    if (speed < kTurnMinSpeed) return;
    const Vector3 forward = t.forward();
    // A forward axis pointing straight up or down has no heading to turn from.
    if (forward.x * forward.x + forward.z * forward.z < 1e-8f) return;
    const float current = std::atan2(forward.x, forward.z);
    const float target = std::atan2(a.vel[0], a.vel[2]);
    // Wraps to the shorter way round: from 170 to -170 degrees the difference of -340 becomes a
    // turn of 20.
    float turn = std::remainder(target - current, 2.0f * glm::pi<float>());
    const float maxTurn = glm::radians(std::max(o.angularSpeed(), 0.0f)) * dt;
    turn = std::clamp(turn, -maxTurn, maxTurn);
    if (std::abs(turn) < 1e-6f) return;
    // Multiplying on the left turns about the up axis, whatever tilt the rotation already has.
    t.SetRotation(glm::angleAxis(turn, math::Up) * t.rotation());
}

bool NavCrowd::SetDestination(int slot, const Vector3& target) {
    if (!world_) return false;
    Agent& a = At(slot);
    // May be called between steps, so settings and position are brought up to date before the
    // search. If the target is not near the mesh the old path stays; if the search itself fails
    // the path is dropped.
    Snapshot(a);
    FollowTransform(a);
    if (!a.placed) return false;
    std::uint32_t endRef = 0;
    Vector3 end;
    if (!world_->Locate(target, endRef, end)) return false;
    a.requested = target;
    return PlanTo(a, endRef, end);
}

void NavCrowd::ResetPath(int slot) { ClearPath(At(slot)); }

bool NavCrowd::Warp(int slot, const Vector3& position) {
    if (!world_) return false;
    std::uint32_t ref = 0;
    Vector3 nearest;
    // Checked before anything is changed, so a failed warp leaves the agent as it was.
    if (!world_->Locate(position, ref, nearest)) return false;
    Agent& a = At(slot);
    a.placed = true;
    Copy(a.pos, nearest);
    a.corridor.reset(ref, a.pos);
    a.boundary.reset();
    dtVset(a.vel, 0, 0, 0);
    dtVset(a.dvel, 0, 0, 0);
    dtVset(a.nvel, 0, 0, 0);
    // Unlike a teleport noticed by FollowTransform, a warp gives up the destination. The corridor
    // must be reset first, because ClearPath keeps its first polygon.
    ClearPath(a);
    if (a.owner->updatePosition()) {
        Transform& t = a.owner->transform();
        t.SetPosition(nearest);
        a.written = t.position();
        a.wrote = true;
    }
    return true;
}

bool NavCrowd::IsPlaced(int slot) const { return At(slot).placed; }
bool NavCrowd::HasPath(int slot) const { return At(slot).hasPath; }
NavMeshPathStatus NavCrowd::Status(int slot) const { return At(slot).status; }

Vector3 NavCrowd::Destination(int slot) const {
    const Agent& a = At(slot);
    // For a partial path this is still the full destination, not the point where the path ends.
    return a.hasPath ? a.goal : Position(slot);
}

Vector3 NavCrowd::Position(int slot) const {
    const Agent& a = At(slot);
    return a.placed ? ToVector(a.pos) : a.owner->transform().position();
}

Vector3 NavCrowd::Velocity(int slot) const { return ToVector(At(slot).vel); }
Vector3 NavCrowd::DesiredVelocity(int slot) const { return ToVector(At(slot).dvel); }

// Rebuilds the cached corners and length when something has marked them stale, so repeated
// questions between steps cost one corner search. Without a path the corners are empty and the
// distance is 0.
void NavCrowd::RefreshPath(Agent& a) {
    if (!a.pathDirty) return;
    a.pathDirty = false;
    a.path.corners.clear();
    a.remaining = 0;
    a.path.status = a.status;
    if (!world_ || !a.placed || !a.hasPath) return;
    const int count = a.corridor.findCorners(scratch_->corners, scratch_->cornerFlags, scratch_->cornerPolys,
                                             kQueryCorners, world_->query(), world_->filter());
    a.path.corners.push_back(ToVector(a.pos));
    for (int i = 0; i < count; ++i) a.path.corners.push_back(ToVector(&scratch_->corners[i * 3]));
    // findCorners leaves out corners the agent has practically reached. Adding the target keeps at
    // least two points in the path.
    if (count == 0) a.path.corners.push_back(ToVector(a.corridor.getTarget()));
    for (std::size_t i = 1; i < a.path.corners.size(); ++i)
        a.remaining += glm::distance(a.path.corners[i - 1], a.path.corners[i]);
}

const NavMeshPath& NavCrowd::Path(int slot) {
    Agent& a = At(slot);
    RefreshPath(a);
    return a.path;
}

float NavCrowd::RemainingDistance(int slot) {
    Agent& a = At(slot);
    RefreshPath(a);
    return a.remaining;
}

}  // namespace nw::detail
