#include "engine/navigation/detail/NavWorld.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/navigation/detail/NavBakeCheck.h"

namespace nw::detail {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon ids are 32-bit");
static_assert(sizeof(dtObstacleRef) == sizeof(std::uint32_t), "obstacle ids are 32-bit");

namespace {

constexpr int kExpectedLayersPerTile = 4;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 512;
constexpr int kQueryNodes = 4096;
// Each obstacle touches at most DT_MAX_TOUCHED_TILES tiles and the cache rebuilds at most 64 per
// batch of requests, dropping the rest silently; batches of 8 stay within that.
constexpr int kRequestsPerBatch = 8;
constexpr unsigned short kAllFlags = 0xffff;

// Debian's Detour ships no compressor; tiles are small, so they are stored as they are.
struct PassThroughCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Polygons only come from walkable cells, which are our area 0; flag bit n stands for area n.
struct AreaFlags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            polyAreas[i] = static_cast<unsigned char>(NavMeshArea::Walkable);
            polyFlags[i] = 1u << static_cast<unsigned>(NavMeshArea::Walkable);
        }
    }
};

// Recast reports its failures through the context; they go to our log.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            Log::Warning("Navigation bake: " + std::string(msg, static_cast<std::size_t>(len)));
    }
};

unsigned NextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v && p < (1u << 31)) p <<= 1;
    return p;
}
unsigned Log2(unsigned v) {
    unsigned r = 0;
    while (v >>= 1) ++r;
    return r;
}

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

NavMeshBuildSettings Sanitized(NavMeshBuildSettings s) {
    auto finiteOr = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    s.cellSize = std::clamp(finiteOr(s.cellSize, 0.2f), 0.02f, 2.0f);
    s.cellHeight = std::clamp(finiteOr(s.cellHeight, 0.1f), 0.01f, 2.0f);
    s.agentRadius = std::clamp(finiteOr(s.agentRadius, 0.5f), 0.0f, 10.0f);
    s.agentHeight = std::clamp(finiteOr(s.agentHeight, 2.0f), 3 * s.cellHeight, 20.0f);
    s.agentClimb = std::clamp(finiteOr(s.agentClimb, 0.4f), 0.0f, s.agentHeight);
    s.agentSlope = std::clamp(finiteOr(s.agentSlope, 45.0f), 0.0f, 89.9f);
    s.tileSize = std::clamp(s.tileSize, 16, 240);
    s.maxObstacles = std::clamp(s.maxObstacles, 1, 4096);
    return s;
}

}  // namespace

struct NavWorld::Impl {
    dtNavMesh* navMesh = nullptr;
    dtTileCache* tileCache = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtTileCacheAlloc alloc;
    PassThroughCompressor compressor;
    AreaFlags meshProcess;
    dtQueryFilter allFilter;
    dtQueryFilter maskFilter;
    int pendingRequests = 0;
    bool tilesChanged = false;
    bool warnedFull = false;

    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
    std::vector<float> straight = std::vector<float>(kMaxCorners * 3);
    std::vector<unsigned char> straightFlags = std::vector<unsigned char>(kMaxCorners);
    std::vector<dtPolyRef> straightRefs = std::vector<dtPolyRef>(kMaxCorners);

    Impl() {
        allFilter.setIncludeFlags(kAllFlags);
        allFilter.setExcludeFlags(0);
    }
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeTileCache(tileCache);
        dtFreeNavMesh(navMesh);
    }

    void ProcessRequests() {
        bool upToDate = false;
        for (int guard = 0; guard < 1 << 16 && !upToDate; ++guard) tileCache->update(0, navMesh, &upToDate);
        pendingRequests = 0;
        tilesChanged = true;
    }
};

NavWorld::NavWorld(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavWorld::~NavWorld() = default;

dtNavMesh* NavWorld::navMesh() const { return impl_->navMesh; }
dtNavMeshQuery* NavWorld::query() const { return impl_->query; }
const dtQueryFilter* NavWorld::filter() const { return &impl_->allFilter; }

const dtQueryFilter* NavWorld::Filter(int areaMask) {
    const auto flags = static_cast<unsigned short>(static_cast<unsigned>(areaMask) & kAllFlags);
    if (flags == kAllFlags) return &impl_->allFilter;
    impl_->maskFilter.setIncludeFlags(flags);
    return &impl_->maskFilter;
}

std::unique_ptr<NavWorld> NavWorld::Build(const NavMeshBuildSettings& requested, const NavGeometry& geometry,
                                          std::string& error) {
    const auto started = std::chrono::steady_clock::now();
    const NavMeshBuildSettings s = Sanitized(requested);
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(std::min(geometry.indices.size() / 3, geometry.areas.size()));
    if (vertexCount == 0 || triangleCount == 0) {
        error = "there is no geometry to bake (no active NavMeshSource)";
        return nullptr;
    }
    if (error = CheckBakeInput(requested, geometry); !error.empty()) return nullptr;
    const float* verts = geometry.vertices.data();
    const int* tris = geometry.indices.data();

    float bmin[3], bmax[3];
    rcCalcBounds(verts, vertexCount, bmin, bmax);
    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(bmin, bmax, s.cellSize, &gridWidth, &gridHeight);
    const int tilesX = (gridWidth + s.tileSize - 1) / s.tileSize;
    const int tilesZ = (gridHeight + s.tileSize - 1) / s.tileSize;
    const long long tileSlots = static_cast<long long>(tilesX) * tilesZ * kExpectedLayersPerTile;
    if (tileSlots > (1 << 14)) {
        error = "the level is too large for 32-bit polygon ids; raise the cell or tile size";
        return nullptr;
    }
    const unsigned tileBits = std::min(Log2(NextPow2(static_cast<unsigned>(tileSlots))), 14u);
    const unsigned polyBits = 22 - tileBits;

    auto impl = std::make_unique<Impl>();
    BuildContext ctx;

    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    const int walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    const int borderSize = walkableRadius + 3;

    dtTileCacheParams tcParams{};
    rcVcopy(tcParams.orig, bmin);
    tcParams.cs = s.cellSize;
    tcParams.ch = s.cellHeight;
    tcParams.width = s.tileSize;
    tcParams.height = s.tileSize;
    tcParams.walkableHeight = s.agentHeight;
    tcParams.walkableRadius = s.agentRadius;
    tcParams.walkableClimb = s.agentClimb;
    tcParams.maxSimplificationError = 1.3f;
    tcParams.maxTiles = tilesX * tilesZ * kExpectedLayersPerTile;
    tcParams.maxObstacles = s.maxObstacles;

    impl->tileCache = dtAllocTileCache();
    if (!impl->tileCache || dtStatusFailed(impl->tileCache->init(&tcParams, &impl->alloc, &impl->compressor,
                                                                 &impl->meshProcess))) {
        error = "the tile cache could not be created";
        return nullptr;
    }

    dtNavMeshParams meshParams{};
    rcVcopy(meshParams.orig, bmin);
    meshParams.tileWidth = static_cast<float>(s.tileSize) * s.cellSize;
    meshParams.tileHeight = static_cast<float>(s.tileSize) * s.cellSize;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polyBits;
    impl->navMesh = dtAllocNavMesh();
    if (!impl->navMesh || dtStatusFailed(impl->navMesh->init(&meshParams))) {
        error = "the navigation mesh could not be created";
        return nullptr;
    }
    impl->query = dtAllocNavMeshQuery();
    if (!impl->query || dtStatusFailed(impl->query->init(impl->navMesh, kQueryNodes))) {
        error = "the navigation query could not be created";
        return nullptr;
    }

    // Areas per triangle; either side of a triangle may face up.
    const float walkableCos = std::cos(s.agentSlope / 180.0f * std::numbers::pi_v<float>);
    std::vector<unsigned char> triangleAreas(static_cast<std::size_t>(triangleCount));
    std::vector<float> triangleBounds(static_cast<std::size_t>(triangleCount) * 4);
    for (int t = 0; t < triangleCount; ++t) {
        const float* a = &verts[tris[t * 3] * 3];
        const float* b = &verts[tris[t * 3 + 1] * 3];
        const float* c = &verts[tris[t * 3 + 2] * 3];
        float e0[3], e1[3], n[3];
        rcVsub(e0, b, a);
        rcVsub(e1, c, a);
        rcVcross(n, e0, e1);
        const float length = std::sqrt(rcVdot(n, n));
        const bool walkable = geometry.areas[static_cast<std::size_t>(t)] == NavMeshArea::Walkable &&
                              length > 1e-12f && std::abs(n[1]) / length >= walkableCos;
        triangleAreas[static_cast<std::size_t>(t)] = walkable ? RC_WALKABLE_AREA : RC_NULL_AREA;
        float* tb = &triangleBounds[static_cast<std::size_t>(t) * 4];
        tb[0] = std::min({a[0], b[0], c[0]});
        tb[1] = std::min({a[2], b[2], c[2]});
        tb[2] = std::max({a[0], b[0], c[0]});
        tb[3] = std::max({a[2], b[2], c[2]});
    }

    std::vector<int> tileTris;
    std::vector<unsigned char> tileAreas;
    tileTris.reserve(static_cast<std::size_t>(triangleCount) * 3);
    tileAreas.reserve(static_cast<std::size_t>(triangleCount));
    const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    const float border = static_cast<float>(borderSize) * s.cellSize;
    const int fieldSize = s.tileSize + borderSize * 2;
    int droppedLayers = 0;

    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            float tbmin[3] = {bmin[0] + static_cast<float>(tx) * tileWorld - border, bmin[1],
                              bmin[2] + static_cast<float>(tz) * tileWorld - border};
            float tbmax[3] = {bmin[0] + static_cast<float>(tx + 1) * tileWorld + border, bmax[1],
                              bmin[2] + static_cast<float>(tz + 1) * tileWorld + border};
            tileTris.clear();
            tileAreas.clear();
            for (int t = 0; t < triangleCount; ++t) {
                const float* tb = &triangleBounds[static_cast<std::size_t>(t) * 4];
                if (tb[0] > tbmax[0] || tb[2] < tbmin[0] || tb[1] > tbmax[2] || tb[3] < tbmin[2]) continue;
                tileTris.insert(tileTris.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
                tileAreas.push_back(triangleAreas[static_cast<std::size_t>(t)]);
            }
            if (tileAreas.empty()) continue;

            rcHeightfield* solid = rcAllocHeightfield();
            rcCompactHeightfield* chf = rcAllocCompactHeightfield();
            rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
            bool ok = solid && chf && layers &&
                      rcCreateHeightfield(&ctx, *solid, fieldSize, fieldSize, tbmin, tbmax, s.cellSize,
                                          s.cellHeight) &&
                      rcRasterizeTriangles(&ctx, verts, vertexCount, tileTris.data(), tileAreas.data(),
                                           static_cast<int>(tileAreas.size()), *solid, walkableClimb);
            if (ok) {
                rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
                rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
                rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);
                ok = rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf) &&
                     rcErodeWalkableArea(&ctx, walkableRadius, *chf) &&
                     rcBuildHeightfieldLayers(&ctx, *chf, borderSize, walkableHeight, *layers);
            }
            for (int i = 0; ok && i < layers->nlayers; ++i) {
                const rcHeightfieldLayer& layer = layers->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = tz;
                header.tlayer = i;
                dtVcopy(header.bmin, layer.bmin);
                dtVcopy(header.bmax, layer.bmax);
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* data = nullptr;
                int dataSize = 0;
                if (dtStatusFailed(dtBuildTileCacheLayer(&impl->compressor, &header, layer.heights,
                                                         layer.areas, layer.cons, &data, &dataSize))) {
                    ++droppedLayers;
                    continue;
                }
                if (dtStatusFailed(
                        impl->tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                    dtFree(data);
                    ++droppedLayers;
                }
            }
            rcFreeHeightfieldLayerSet(layers);
            rcFreeCompactHeightfield(chf);
            rcFreeHeightField(solid);
            if (!ok) {
                error = "Recast failed on tile " + std::to_string(tx) + "," + std::to_string(tz);
                return nullptr;
            }
        }
    }
    if (droppedLayers > 0)
        Log::Warning("Navigation bake: " + std::to_string(droppedLayers) +
                     " floor layer(s) did not fit the tile cache and were left out");

    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx) impl->tileCache->buildNavMeshTilesAt(tx, tz, impl->navMesh);

    NavMeshData data;
    data.boundsMin = ToVector(bmin);
    data.boundsMax = ToVector(bmax);
    const dtNavMesh* mesh = impl->navMesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header) continue;
        ++data.tileCount;
        data.polygonCount += tile->header->polyCount;
    }
    if (data.polygonCount == 0) {
        error = "the geometry has no walkable surface for these agent settings";
        return nullptr;
    }

    std::unique_ptr<NavWorld> world(new NavWorld(std::move(impl)));
    world->settings_ = s;
    world->locateExtents_ = Vector3(std::max(1.0f, 2 * s.agentRadius), std::max(2.0f, s.agentHeight),
                                    std::max(1.0f, 2 * s.agentRadius));
    data.bakeMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    world->data_ = data;
    return world;
}

bool NavWorld::Locate(const Vector3& point, std::uint32_t& polygon, Vector3& nearest, int areaMask) {
    polygon = 0;
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {locateExtents_.x, locateExtents_.y, locateExtents_.z};
    float found[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(impl_->query->findNearestPoly(center, extents, Filter(areaMask), &ref, found)) || !ref)
        return false;
    polygon = ref;
    nearest = ToVector(found);
    return true;
}

std::optional<Vector3> NavWorld::SamplePosition(const Vector3& point, float maxDistance, int areaMask) {
    if (!(maxDistance >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        return std::nullopt;
    const float reach = std::max(std::min(maxDistance, 1e6f), 1e-3f);
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {reach, reach, reach};
    float found[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(impl_->query->findNearestPoly(center, extents, Filter(areaMask), &ref, found)) || !ref)
        return std::nullopt;
    const Vector3 nearest = ToVector(found);
    if (glm::distance(nearest, point) > maxDistance + 1e-5f) return std::nullopt;
    return nearest;
}

void NavWorld::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& out) {
    out.Clear();
    std::uint32_t startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!Locate(from, startRef, start, areaMask) || !Locate(to, endRef, end, areaMask)) return;
    const dtQueryFilter* f = Filter(areaMask);
    Impl& m = *impl_;
    const float s[3] = {start.x, start.y, start.z};
    float e[3] = {end.x, end.y, end.z};
    int count = 0;
    const dtStatus status =
        m.query->findPath(startRef, endRef, s, e, f, m.polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return;
    bool partial =
        dtStatusDetail(status, DT_PARTIAL_RESULT) || m.polys[static_cast<std::size_t>(count - 1)] != endRef;
    if (partial) {
        float closest[3];
        if (dtStatusSucceed(m.query->closestPointOnPoly(m.polys[static_cast<std::size_t>(count - 1)], e,
                                                        closest, nullptr)))
            dtVcopy(e, closest);
    }
    int cornerCount = 0;
    const dtStatus straight =
        m.query->findStraightPath(s, e, m.polys.data(), count, m.straight.data(), m.straightFlags.data(),
                                  m.straightRefs.data(), &cornerCount, kMaxCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) return;
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) partial = true;
    for (int i = 0; i < cornerCount; ++i)
        out.corners.push_back(ToVector(&m.straight[static_cast<std::size_t>(i) * 3]));
    out.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

NavMeshTriangulation NavWorld::Triangulate() const {
    NavMeshTriangulation out;
    std::unordered_map<std::uint64_t, int> welded;
    // Tile borders meet at the same cells, so a millimetre grid joins their vertices.
    auto indexOf = [&](const float* v) {
        auto q = [](float x) {
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(x * 1000.0f)) & 0x1fffff);
        };
        const std::uint64_t key = q(v[0]) | (q(v[1]) << 21) | (q(v[2]) << 42);
        const auto [it, added] = welded.try_emplace(key, static_cast<int>(out.vertices.size()));
        if (added) out.vertices.push_back(ToVector(v));
        return it->second;
    };
    const dtNavMesh* mesh = impl_->navMesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3) continue;
            const int first = indexOf(&tile->verts[poly.verts[0] * 3]);
            int previous = indexOf(&tile->verts[poly.verts[1] * 3]);
            for (int v = 2; v < poly.vertCount; ++v) {
                const int current = indexOf(&tile->verts[poly.verts[v] * 3]);
                out.indices.insert(out.indices.end(), {first, previous, current});
                out.areas.push_back(poly.getArea());
                previous = current;
            }
        }
    }
    return out;
}

std::uint32_t NavWorld::AddObstacle(const Vector3& center, const Vector3& halfExtents, float yaw) {
    Impl& m = *impl_;
    const float r = settings_.agentRadius;
    const float bottom = center.y - halfExtents.y - settings_.agentClimb;
    const float top = center.y + halfExtents.y;
    const float c[3] = {center.x, (bottom + top) * 0.5f, center.z};
    const float h[3] = {halfExtents.x + r, (top - bottom) * 0.5f, halfExtents.z + r};
    dtObstacleRef ref = 0;
    dtStatus status = m.tileCache->addBoxObstacle(c, h, yaw, &ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        m.ProcessRequests();
        status = m.tileCache->addBoxObstacle(c, h, yaw, &ref);
    }
    if (dtStatusFailed(status)) {
        if (!m.warnedFull)
            Log::Warning("Navigation: the mesh holds at most " + std::to_string(settings_.maxObstacles) +
                         " obstacles; further ones do not carve");
        m.warnedFull = true;
        return 0;
    }
    if (++m.pendingRequests >= kRequestsPerBatch) m.ProcessRequests();
    return ref;
}

void NavWorld::RemoveObstacle(std::uint32_t obstacle) {
    if (obstacle == 0) return;
    Impl& m = *impl_;
    dtStatus status = m.tileCache->removeObstacle(obstacle);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        m.ProcessRequests();
        status = m.tileCache->removeObstacle(obstacle);
    }
    if (dtStatusFailed(status)) return;
    if (++m.pendingRequests >= kRequestsPerBatch) m.ProcessRequests();
}

bool NavWorld::Flush() {
    Impl& m = *impl_;
    if (m.pendingRequests > 0) m.ProcessRequests();
    const bool changed = m.tilesChanged;
    m.tilesChanged = false;
    if (changed) ++version_;
    return changed;
}

}  // namespace nw::detail
