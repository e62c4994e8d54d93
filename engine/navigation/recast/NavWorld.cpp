/*
 * Bakes triangles into a Detour navigation mesh that obstacles can carve afterwards, and answers
 * position and path queries on it. Build clamps the settings, lays a grid of tiles over the
 * geometry, voxelizes each tile into floor layers with Recast, stores the layers in a tile cache
 * and has the cache build the mesh from them; a failure yields null and a message. Obstacle
 * changes are queued in the cache and reach the mesh in batches, the last of them in Flush, which
 * also reports whether tiles were rebuilt. Queries share one query object, one mask filter and the
 * result buffers in Impl, so they must not overlap.
 */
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
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/navigation/detail/NavBakeCheck.h"

namespace nw::detail {

// Ids are handed to callers as std::uint32_t, while Detour can also be built with 64-bit polygon
// ids, which would be cut off.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon ids are 32-bit");
static_assert(sizeof(dtObstacleRef) == sizeof(std::uint32_t), "obstacle ids are 32-bit");

namespace {

// Multiplies the tile count to size both the cache and the mesh; layers beyond the resulting total
// are dropped with a warning.
constexpr int kExpectedLayersPerTile = 4;
// A longer path is cut here and reported as partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 512;
// Size of the search's node pool; a search that uses it up returns a partial path.
constexpr int kQueryNodes = 4096;
// Each obstacle touches at most DT_MAX_TOUCHED_TILES tiles and the cache rebuilds at most 64 per
// batch of requests, dropping the rest silently; batches of 8 stay within that.
constexpr int kRequestsPerBatch = 8;
constexpr unsigned short kAllFlags = 0xffff;

// Debian's Detour ships no compressor; tiles are small, so they are stored as they are.
struct PassThroughCompressor final : dtTileCacheCompressor {
    // The output is as large as the input, so this bound is exact.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        // Checked before copying; on failure neither the output nor its size is written.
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
    // Runs for each tile the cache builds, including those rebuilt around obstacles, so areas and
    // flags are the same after carving.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            polyAreas[i] = static_cast<unsigned char>(NavMeshArea::Walkable);
            // With area 0 the flag is 1, the bit that Filter looks for in an area mask.
            polyFlags[i] = 1u << static_cast<unsigned>(NavMeshArea::Walkable);
        }
    }
};

// Recast reports its failures through the context; they go to our log.
class BuildContext final : public rcContext {
public:
    // Logging stays on so that errors arrive in doLog; timing is switched off.
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Progress messages and warnings from Recast are dropped.
        if (category == RC_LOG_ERROR)
            Log::Warning("Navigation bake: " + std::string(msg, static_cast<std::size_t>(len)));
    }
};

// Smallest power of two not below v: 5 gives 8, while 0 and 1 give 1. The loop stops at 2^31,
// since another shift would make p zero and never end.
unsigned NextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v && p < (1u << 31)) p <<= 1;
    return p;
}
// Rounds down, so it is exact for powers of two: 8 gives 3. Zero gives 0.
unsigned Log2(unsigned v) {
    unsigned r = 0;
    while (v >>= 1) ++r;
    return r;
}

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

// Brings the settings into ranges the bake can work with. Non-finite values are replaced first,
// because clamp lets NaN through.
NavMeshBuildSettings Sanitized(NavMeshBuildSettings s) {
    auto finiteOr = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    s.cellSize = std::clamp(finiteOr(s.cellSize, 0.2f), 0.02f, 2.0f);
    s.cellHeight = std::clamp(finiteOr(s.cellHeight, 0.1f), 0.01f, 2.0f);
    s.agentRadius = std::clamp(finiteOr(s.agentRadius, 0.5f), 0.0f, 10.0f);
    // Needs the clamped cell height, and the climb below needs the clamped agent height, so the
    // order matters. The lower limit is at most 3 * 2 = 6, below the upper one of 20.
    s.agentHeight = std::clamp(finiteOr(s.agentHeight, 2.0f), 3 * s.cellHeight, 20.0f);
    s.agentClimb = std::clamp(finiteOr(s.agentClimb, 0.4f), 0.0f, s.agentHeight);
    s.agentSlope = std::clamp(finiteOr(s.agentSlope, 45.0f), 0.0f, 89.9f);
    // Layer headers store widths and heights in one byte, which 240 fits.
    s.tileSize = std::clamp(s.tileSize, 16, 240);
    s.maxObstacles = std::clamp(s.maxObstacles, 1, 4096);
    return s;
}

// Frees Recast's and Detour's objects with the libraries' own functions.
struct LibraryFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <class T>
using LibraryPtr = std::unique_ptr<T, LibraryFree>;

// The grid of tiles over the geometry's bounds, and how a 32-bit polygon id splits into tile and
// polygon bits.
struct TileLayout {
    float bmin[3]{}, bmax[3]{};
    int tilesX = 0, tilesZ = 0;
    // The two add up to 22, so the remaining 10 bits of an id are left for Detour's salt, the
    // least it accepts.
    unsigned tileBits = 0, polyBits = 0;

    int maxCacheTiles() const { return tilesX * tilesZ * kExpectedLayersPerTile; }
};

std::optional<TileLayout> LayOutTiles(const NavMeshBuildSettings& s, const NavGeometry& geometry,
                                      int vertexCount, std::string& error) {
    TileLayout layout;
    // Bounds cover the whole vertex list, including vertices that no triangle uses.
    rcCalcBounds(geometry.vertices.data(), vertexCount, layout.bmin, layout.bmax);
    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(layout.bmin, layout.bmax, s.cellSize, &gridWidth, &gridHeight);
    // Rounds up so that a partly filled tile counts: 100 cells with tiles of 48 give 3.
    layout.tilesX = (gridWidth + s.tileSize - 1) / s.tileSize;
    layout.tilesZ = (gridHeight + s.tileSize - 1) / s.tileSize;
    // Counted in 64 bits: a grid too large for the ids must be refused before anything overflows.
    const long long tileSlots =
        static_cast<long long>(layout.tilesX) * layout.tilesZ * kExpectedLayersPerTile;
    // The limit of 16384 slots is reached at 4096 tiles with four layers each.
    if (tileSlots > (1 << 14)) {
        error = "the level is too large for 32-bit polygon ids; raise the cell or tile size";
        return std::nullopt;
    }
    // A grid of 10 by 10 tiles needs 400 slots, rounded up to 512: 9 tile bits, which leaves 13
    // polygon bits or 8192 polygons a tile.
    layout.tileBits = std::min(Log2(NextPow2(static_cast<unsigned>(tileSlots))), 14u);
    layout.polyBits = 22 - layout.tileBits;
    return layout;
}

// The agent's measures in cells, as Recast takes them.
struct AgentCells {
    // Rounds against the agent, height and radius up and climb down, so it is not promised room
    // that is missing. A radius of 0.5 with cells of 0.2 gives 3 cells and a border of 6.
    explicit AgentCells(const NavMeshBuildSettings& s)
        : height(static_cast<int>(std::ceil(s.agentHeight / s.cellHeight))),
          climb(static_cast<int>(std::floor(s.agentClimb / s.cellHeight))),
          radius(static_cast<int>(std::ceil(s.agentRadius / s.cellSize))),
          border(radius + 3) {}

    int height, climb, radius;
    // Initialised from `radius`, so it has to stay declared after it.
    int border;  // cells a tile's field reaches past its edges, so erosion sees the neighbours' walls
};

// A tile's box, widened by the border.
struct TileBox {
    float min[3], max[3];
};

// Recast's stages of one tile, each read by the next.
struct TileVoxels {
    // Allocation may yield null, which Voxelize checks. A fresh set is made for each tile and
    // freed before the next.
    LibraryPtr<rcHeightfield> solid{rcAllocHeightfield()};
    LibraryPtr<rcCompactHeightfield> compact{rcAllocCompactHeightfield()};
    LibraryPtr<rcHeightfieldLayerSet> layers{rcAllocHeightfieldLayerSet()};
};

// Turns the geometry, tile by tile, into the floor layers the tile cache stores: the triangles that
// reach a tile are rasterized into a heightfield, spans an agent cannot stand on are filtered out,
// and the walkable floor, eroded by the agent's radius, is split into layers.
class TileVoxelizer {
public:
    // Keeps references to the settings, geometry and layout, which must outlive it. One instance
    // serves all tiles, so triangles are classified once.
    TileVoxelizer(const NavMeshBuildSettings& settings, const NavGeometry& geometry, const TileLayout& layout,
                  int vertexCount, int triangleCount)
        : s_(settings),
          geometry_(geometry),
          layout_(layout),
          cells_(settings),
          vertexCount_(vertexCount),
          triangleCount_(triangleCount) {
        ClassifyTriangles();
        // Reserved for the worst case, a tile reached by every triangle, so gathering does not
        // reallocate.
        tileTris_.reserve(static_cast<std::size_t>(triangleCount) * 3);
        tileAreas_.reserve(static_cast<std::size_t>(triangleCount));
    }

    TileBox BoxOf(int tx, int tz) const {
        // With tiles of 48 cells, cells of 0.2 and a border of 6, tile 0 runs from -1.2 to 10.8
        // relative to the lower bound. Vertically the box spans the whole geometry.
        const float tileWorld = static_cast<float>(s_.tileSize) * s_.cellSize;
        const float border = static_cast<float>(cells_.border) * s_.cellSize;
        const float* bmin = layout_.bmin;
        return {{bmin[0] + static_cast<float>(tx) * tileWorld - border, bmin[1],
                 bmin[2] + static_cast<float>(tz) * tileWorld - border},
                {bmin[0] + static_cast<float>(tx + 1) * tileWorld + border, layout_.bmax[1],
                 bmin[2] + static_cast<float>(tz + 1) * tileWorld + border}};
    }

    // Picks the triangles whose footprint reaches the box; false when there are none.
    bool GatherTriangles(const TileBox& box) {
        // The buffers describe one tile at a time and are refilled here, so Voxelize has to follow
        // before the next call.
        const int* tris = geometry_.indices.data();
        tileTris_.clear();
        tileAreas_.clear();
        for (int t = 0; t < triangleCount_; ++t) {
            const float* tb = &triangleBounds_[static_cast<std::size_t>(t) * 4];
            // The comparisons are strict, so triangles that merely touch the box are kept.
            if (tb[0] > box.max[0] || tb[2] < box.min[0] || tb[1] > box.max[2] || tb[3] < box.min[2])
                continue;
            tileTris_.insert(tileTris_.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
            // Triangles that are not walkable are gathered too, since they form the walls and
            // ceilings that block an agent.
            tileAreas_.push_back(triangleAreas_[static_cast<std::size_t>(t)]);
        }
        return !tileAreas_.empty();
    }

    // The gathered triangles as floor layers in `voxels.layers`; false when Recast fails.
    bool Voxelize(const TileBox& box, TileVoxels& voxels) {
        // Checks the three allocations before the first is dereferenced.
        if (!voxels.solid || !voxels.compact || !voxels.layers || !Rasterize(box, *voxels.solid))
            return false;
        FilterSpans(*voxels.solid);
        return BuildLayers(*voxels.solid, *voxels.compact, *voxels.layers);
    }

private:
    // Areas per triangle (either side may face up) and each triangle's footprint on the floor.
    void ClassifyTriangles() {
        const float* verts = geometry_.vertices.data();
        const int* tris = geometry_.indices.data();
        // A face is walkable when its normal is within the slope angle of vertical; at 45 degrees
        // the vertical part must be at least 0.707.
        const float walkableCos = std::cos(s_.agentSlope / 180.0f * std::numbers::pi_v<float>);
        triangleAreas_.resize(static_cast<std::size_t>(triangleCount_));
        triangleBounds_.resize(static_cast<std::size_t>(triangleCount_) * 4);
        for (int t = 0; t < triangleCount_; ++t) {
            const float* a = &verts[tris[t * 3] * 3];
            const float* b = &verts[tris[t * 3 + 1] * 3];
            const float* c = &verts[tris[t * 3 + 2] * 3];
            float e0[3], e1[3], n[3];
            rcVsub(e0, b, a);
            rcVsub(e1, c, a);
            rcVcross(n, e0, e1);
            const float length = std::sqrt(rcVdot(n, n));
            // The length test comes before the division, so a triangle without area counts as not
            // walkable instead of dividing by zero. Taking the absolute value makes winding
            // irrelevant.
            const bool walkable = geometry_.areas[static_cast<std::size_t>(t)] == NavMeshArea::Walkable &&
                                  length > 1e-12f && std::abs(n[1]) / length >= walkableCos;
            triangleAreas_[static_cast<std::size_t>(t)] = walkable ? RC_WALKABLE_AREA : RC_NULL_AREA;
            float* tb = &triangleBounds_[static_cast<std::size_t>(t) * 4];
            tb[0] = std::min({a[0], b[0], c[0]});
            tb[1] = std::min({a[2], b[2], c[2]});
            tb[2] = std::max({a[0], b[0], c[0]});
            tb[3] = std::max({a[2], b[2], c[2]});
        }
    }

    bool Rasterize(const TileBox& box, rcHeightfield& solid) {
        // The border is added on both sides, matching the widening in BoxOf.
        const int fieldSize = s_.tileSize + cells_.border * 2;
        // The climb is passed as the merge threshold: when spans merge with tops that close
        // together, walkable wins over not walkable.
        return rcCreateHeightfield(&ctx_, solid, fieldSize, fieldSize, box.min, box.max, s_.cellSize,
                                   s_.cellHeight) &&
               rcRasterizeTriangles(&ctx_, geometry_.vertices.data(), vertexCount_, tileTris_.data(),
                                    tileAreas_.data(), static_cast<int>(tileAreas_.size()), solid,
                                    cells_.climb);
    }

    // Keeps the spans an agent can stand on: steps up onto low obstacles, none at ledges or under
    // low ceilings.
    void FilterSpans(rcHeightfield& solid) {
        // The first filter can make spans walkable while the other two only take that away, so it
        // has to run first.
        rcFilterLowHangingWalkableObstacles(&ctx_, cells_.climb, solid);
        rcFilterLedgeSpans(&ctx_, cells_.height, cells_.climb, solid);
        rcFilterWalkableLowHeightSpans(&ctx_, cells_.height, solid);
    }

    bool BuildLayers(rcHeightfield& solid, rcCompactHeightfield& compact, rcHeightfieldLayerSet& layers) {
        // Erosion has to come before the layers are cut, so that the agent's centre keeps its
        // radius away from walls. The chain stops at the first stage that fails.
        return rcBuildCompactHeightfield(&ctx_, cells_.height, cells_.climb, solid, compact) &&
               rcErodeWalkableArea(&ctx_, cells_.radius, compact) &&
               rcBuildHeightfieldLayers(&ctx_, compact, cells_.border, cells_.height, layers);
    }

    const NavMeshBuildSettings& s_;
    const NavGeometry& geometry_;
    const TileLayout& layout_;
    const AgentCells cells_;
    const int vertexCount_, triangleCount_;
    BuildContext ctx_;
    std::vector<unsigned char> triangleAreas_;
    // Four floats a triangle, worked out once so that gathering a tile need not read the vertices
    // again.
    std::vector<float> triangleBounds_;  // min x, min z, max x, max z of each triangle
    std::vector<int> tileTris_;          // the triangles that reach the current tile
    // One entry for each three indices in tileTris_.
    std::vector<unsigned char> tileAreas_;
};

// Describes one layer to the tile cache. `index` tells apart layers stacked on the same tile.
dtTileCacheLayerHeader LayerHeader(const rcHeightfieldLayer& layer, int tx, int tz, int index) {
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // The cache calls its second horizontal axis y; it is the world's z.
    header.ty = tz;
    header.tlayer = index;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    // The layer comes without the border, so its size is the tile size and fits a byte.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    return header;
}

NavMeshData Summarize(const dtNavMesh& mesh, const TileLayout& layout) {
    NavMeshData data;
    // These are the bounds of the input geometry, not of the walkable part.
    data.boundsMin = ToVector(layout.bmin);
    data.boundsMax = ToVector(layout.bmax);
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Unused tile slots have no header.
        if (!tile || !tile->header) continue;
        ++data.tileCount;
        data.polygonCount += tile->header->polyCount;
    }
    return data;
}

}  // namespace

struct NavWorld::Impl {
    // Before the objects that point at them, so they outlive those.
    dtTileCacheAlloc alloc;
    // The cache keeps pointers to these helpers. Members are destroyed in reverse order, so the
    // cache goes first; likewise the query goes before the mesh it reads.
    PassThroughCompressor compressor;
    AreaFlags meshProcess;
    LibraryPtr<dtNavMesh> navMesh;
    LibraryPtr<dtTileCache> tileCache;
    LibraryPtr<dtNavMeshQuery> query;  // reads the mesh
    dtQueryFilter allFilter;
    // Rewritten by Filter for each mask that does not cover all areas.
    dtQueryFilter maskFilter;
    // Obstacle requests queued since the cache last processed them.
    int pendingRequests = 0;
    // Stays set until Flush reports it, since batches may be processed well before that.
    bool tilesChanged = false;
    // Limits the warning about too many obstacles to one for this mesh.
    bool warnedFull = false;

    // Result buffers for CalculatePath, allocated once and overwritten by each call.
    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
    std::vector<float> straight = std::vector<float>(kMaxCorners * 3);
    std::vector<unsigned char> straightFlags = std::vector<unsigned char>(kMaxCorners);
    std::vector<dtPolyRef> straightRefs = std::vector<dtPolyRef>(kMaxCorners);

    Impl() {
        allFilter.setIncludeFlags(kAllFlags);
        allFilter.setExcludeFlags(0);
    }

    // Creates an empty cache on the same origin and tile size as the mesh, so that tiles of both
    // line up.
    bool CreateTileCache(const NavMeshBuildSettings& s, const TileLayout& layout, std::string& error) {
        dtTileCacheParams params{};
        rcVcopy(params.orig, layout.bmin);
        params.cs = s.cellSize;
        params.ch = s.cellHeight;
        params.width = s.tileSize;
        params.height = s.tileSize;
        // These measures are in world units, unlike the cell counts the voxelizer uses.
        params.walkableHeight = s.agentHeight;
        params.walkableRadius = s.agentRadius;
        params.walkableClimb = s.agentClimb;
        params.maxSimplificationError = 1.3f;
        // Once this many layers are stored, addTile refuses more and AddLayers counts them as
        // dropped.
        params.maxTiles = layout.maxCacheTiles();
        params.maxObstacles = s.maxObstacles;
        tileCache.reset(dtAllocTileCache());
        if (!tileCache || dtStatusFailed(tileCache->init(&params, &alloc, &compressor, &meshProcess))) {
            error = "the tile cache could not be created";
            return false;
        }
        return true;
    }

    bool CreateNavMesh(const NavMeshBuildSettings& s, const TileLayout& layout, std::string& error) {
        dtNavMeshParams params{};
        rcVcopy(params.orig, layout.bmin);
        params.tileWidth = static_cast<float>(s.tileSize) * s.cellSize;
        params.tileHeight = static_cast<float>(s.tileSize) * s.cellSize;
        // The tile bits were rounded up to a power of two, so there is a mesh tile for each layer
        // the cache can hold.
        params.maxTiles = 1 << layout.tileBits;
        params.maxPolys = 1 << layout.polyBits;
        navMesh.reset(dtAllocNavMesh());
        if (!navMesh || dtStatusFailed(navMesh->init(&params))) {
            error = "the navigation mesh could not be created";
            return false;
        }
        query.reset(dtAllocNavMeshQuery());
        // The query is bound to this mesh, so the mesh has to be initialised before it.
        if (!query || dtStatusFailed(query->init(navMesh.get(), kQueryNodes))) {
            error = "the navigation query could not be created";
            return false;
        }
        return true;
    }

    // Stores a tile's floor layers in the cache; returns how many did not fit.
    int AddLayers(const rcHeightfieldLayerSet& layers, int tx, int tz) {
        int dropped = 0;
        for (int i = 0; i < layers.nlayers; ++i) {
            const rcHeightfieldLayer& layer = layers.layers[i];
            dtTileCacheLayerHeader header = LayerHeader(layer, tx, tz, i);
            unsigned char* data = nullptr;
            int dataSize = 0;
            // Packs header, heights, areas and connections into one block that Detour allocates.
            if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                     layer.cons, &data, &dataSize))) {
                ++dropped;
                continue;
            }
            // On success the cache owns the data.
            if (dtStatusFailed(tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                // The cache did not take the block, so it must be released here with Detour's own
                // function.
                dtFree(data);
                ++dropped;
            }
        }
        return dropped;
    }

    // Layers of every tile of the plan, or false with the tile Recast failed on.
    bool AddTiles(const NavMeshBuildSettings& s, const NavGeometry& geometry, const TileLayout& layout,
                  int vertexCount, int triangleCount, std::string& error) {
        TileVoxelizer voxelizer(s, geometry, layout, vertexCount, triangleCount);
        int droppedLayers = 0;
        for (int tz = 0; tz < layout.tilesZ; ++tz) {
            for (int tx = 0; tx < layout.tilesX; ++tx) {
                const TileBox box = voxelizer.BoxOf(tx, tz);
                // A tile that no triangle reaches gets no layers and is not an error.
                if (!voxelizer.GatherTriangles(box)) continue;
                TileVoxels voxels;
                // A failing tile ends the whole bake, whereas layers that do not fit are merely
                // counted and left out.
                if (!voxelizer.Voxelize(box, voxels)) {
                    error = "Recast failed on tile " + std::to_string(tx) + "," + std::to_string(tz);
                    return false;
                }
                droppedLayers += AddLayers(*voxels.layers, tx, tz);
            }
        }
        if (droppedLayers > 0)
            Log::Warning("Navigation bake: " + std::to_string(droppedLayers) +
                         " floor layer(s) did not fit the tile cache and were left out");
        return true;
    }

    // Turns the cached layers into mesh polygons. The layers stay in the cache, which is what lets
    // obstacles carve and uncarve tiles later.
    void BuildMeshTiles(const TileLayout& layout) {
        for (int tz = 0; tz < layout.tilesZ; ++tz)
            for (int tx = 0; tx < layout.tilesX; ++tx) tileCache->buildNavMeshTilesAt(tx, tz, navMesh.get());
    }

    void ProcessRequests() {
        bool upToDate = false;
        // One update call does only part of the work, so it is repeated until the cache reports
        // being up to date; the guard limits this to 65536 calls.
        for (int guard = 0; guard < 1 << 16 && !upToDate; ++guard)
            tileCache->update(0, navMesh.get(), &upToDate);
        pendingRequests = 0;
        // Set whenever a batch was processed, without looking at which tiles it touched.
        tilesChanged = true;
    }
};

NavWorld::NavWorld(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavWorld::~NavWorld() = default;

dtNavMesh* NavWorld::navMesh() const { return impl_->navMesh.get(); }
dtNavMeshQuery* NavWorld::query() const { return impl_->query.get(); }
const dtQueryFilter* NavWorld::filter() const { return &impl_->allFilter; }

// Polygons pass when their flag is in the mask: mask 1 allows area 0 alone, and -1 allows
// everything. The mask filter is shared, so a returned pointer follows the latest mask asked for.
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
    // Triangles without an area entry are left out, since ClassifyTriangles reads one for each.
    const int triangleCount = static_cast<int>(std::min(geometry.indices.size() / 3, geometry.areas.size()));
    if (vertexCount == 0 || triangleCount == 0) {
        error = "there is no geometry to bake (no active NavMeshSource)";
        return nullptr;
    }
    // Looks at the settings as requested, before clamping. An empty string means the input was
    // accepted.
    if (error = CheckBakeInput(requested, geometry); !error.empty()) return nullptr;
    const std::optional<TileLayout> layout = LayOutTiles(s, geometry, vertexCount, error);
    if (!layout) return nullptr;

    auto impl = std::make_unique<Impl>();
    // Runs in order and stops at the first failure, which has already filled in `error`.
    if (!impl->CreateTileCache(s, *layout, error) || !impl->CreateNavMesh(s, *layout, error) ||
        !impl->AddTiles(s, geometry, *layout, vertexCount, triangleCount, error))
        return nullptr;
    impl->BuildMeshTiles(*layout);
    NavMeshData data = Summarize(*impl->navMesh, *layout);
    // Steep slopes, low ceilings or erosion by the agent's radius can leave nothing, which counts
    // as a failed bake.
    if (data.polygonCount == 0) {
        error = "the geometry has no walkable surface for these agent settings";
        return nullptr;
    }

    std::unique_ptr<NavWorld> world(new NavWorld(std::move(impl)));
    world->settings_ = s;
    // Half sizes of the box Locate searches. A radius of 0.5 and a height of 2 give 1 sideways and
    // 2 up and down.
    world->locateExtents_ = Vector3(std::max(1.0f, 2 * s.agentRadius), std::max(2.0f, s.agentHeight),
                                    std::max(1.0f, 2 * s.agentRadius));
    data.bakeMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    world->data_ = data;
    return world;
}

// Finds the mesh point nearest `point` within locateExtents_. On failure `polygon` is 0 and
// `nearest` is left as it was.
bool NavWorld::Locate(const Vector3& point, std::uint32_t& polygon, Vector3& nearest, int areaMask) {
    polygon = 0;
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {locateExtents_.x, locateExtents_.y, locateExtents_.z};
    float found[3];
    dtPolyRef ref = 0;
    // Detour reports success even when the box holds no polygon, so the reference has to be tested
    // too.
    if (dtStatusFailed(impl_->query->findNearestPoly(center, extents, Filter(areaMask), &ref, found)) || !ref)
        return false;
    polygon = ref;
    nearest = ToVector(found);
    return true;
}

std::optional<Vector3> NavWorld::SamplePosition(const Vector3& point, float maxDistance, int areaMask) {
    // Written as a negated comparison so that a NaN distance is refused together with negative
    // ones. An infinite distance passes and is limited below.
    if (!(maxDistance >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        return std::nullopt;
    // Keeps the search box from having no size when the distance is 0.
    const float reach = std::max(std::min(maxDistance, 1e6f), 1e-3f);
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {reach, reach, reach};
    float found[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(impl_->query->findNearestPoly(center, extents, Filter(areaMask), &ref, found)) || !ref)
        return std::nullopt;
    const Vector3 nearest = ToVector(found);
    // The box reaches farther than the distance asked for: at 1 its corners are 1.73 away. The
    // small tolerance absorbs rounding.
    if (glm::distance(nearest, point) > maxDistance + 1e-5f) return std::nullopt;
    return nearest;
}

// Searches polygons first and then pulls a straight path through them. On failure `out` stays as
// Clear left it.
void NavWorld::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& out) {
    out.Clear();
    std::uint32_t startRef = 0, endRef = 0;
    Vector3 start, end;
    // Both ends are located with the mask, so a path cannot start or end in an excluded area.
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
    // The straight path needs an end inside the last polygon, so it is moved to the point there
    // closest to the destination.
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
    // More corners than the buffer holds means the list stops before the end.
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) partial = true;
    for (int i = 0; i < cornerCount; ++i)
        out.corners.push_back(ToVector(&m.straight[static_cast<std::size_t>(i) * 3]));
    out.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

// Splits the ground polygons into triangles with shared vertices; `areas` gets one entry for each
// three indices.
NavMeshTriangulation NavWorld::Triangulate() const {
    NavMeshTriangulation out;
    std::unordered_map<std::uint64_t, int> welded;
    // Tile borders meet at the same cells, so a millimetre grid joins their vertices.
    auto indexOf = [&](const float* v) {
        // Rounds to whole millimetres, so 1.2341 and 1.2344 both become 1234 and weld. Three
        // coordinates of 21 bits fill 63 bits of the key.
        auto q = [](float x) {
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(x * 1000.0f)) & 0x1fffff);
        };
        const std::uint64_t key = q(v[0]) | (q(v[1]) << 21) | (q(v[2]) << 42);
        // The index offered is the one the vertex would get if added, so it must be read before
        // the vertex is pushed.
        const auto [it, added] = welded.try_emplace(key, static_cast<int>(out.vertices.size()));
        if (added) out.vertices.push_back(ToVector(v));
        return it->second;
    };
    const dtNavMesh* mesh = impl_->navMesh.get();
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Leaves out off-mesh connections, which have no surface.
            if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3) continue;
            // Polygons are convex, so a fan from the first vertex covers them: five vertices give
            // 0-1-2, 0-2-3 and 0-3-4.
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

// Queues a box to be cut out of the mesh and returns its id, or 0 when it cannot be added. The
// mesh itself changes when the batch is processed.
std::uint32_t NavWorld::AddObstacle(const Vector3& center, const Vector3& halfExtents, float yaw) {
    Impl& m = *impl_;
    const float r = settings_.agentRadius;
    // Reaches down by the climb so that floor slightly below the box is cut as well. A box centred
    // at height 1 with half height 1 and climb 0.4 spans -0.4 to 2, so its centre becomes 0.8 and
    // its half height 1.2.
    const float bottom = center.y - halfExtents.y - settings_.agentClimb;
    const float top = center.y + halfExtents.y;
    const float c[3] = {center.x, (bottom + top) * 0.5f, center.z};
    // Widened by the radius because erosion happened during the bake and cannot account for
    // obstacles added later.
    const float h[3] = {halfExtents.x + r, (top - bottom) * 0.5f, halfExtents.z + r};
    dtObstacleRef ref = 0;
    dtStatus status = m.tileCache->addBoxObstacle(c, h, yaw, &ref);
    // This status means the request queue is full, not the obstacle list, so emptying the queue
    // and trying once more helps.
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
    // Accepts the 0 that a failed AddObstacle returned, so callers need not check for it.
    if (obstacle == 0) return;
    Impl& m = *impl_;
    dtStatus status = m.tileCache->removeObstacle(obstacle);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        m.ProcessRequests();
        status = m.tileCache->removeObstacle(obstacle);
    }
    // A refused removal queued nothing, so it must not count towards the batch.
    if (dtStatusFailed(status)) return;
    if (++m.pendingRequests >= kRequestsPerBatch) m.ProcessRequests();
}

bool NavWorld::Flush() {
    Impl& m = *impl_;
    if (m.pendingRequests > 0) m.ProcessRequests();
    // Asks tilesChanged rather than the pending count, because full batches may already have been
    // processed while obstacles were added or removed.
    const bool changed = m.tilesChanged;
    m.tilesChanged = false;
    // Goes up once for each flush that reports a change, however many batches it covers.
    if (changed) ++version_;
    return changed;
}

}  // namespace nw::detail
