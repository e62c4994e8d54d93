#pragma once
// Merges a view's small draws that would look the same into one mesh each, already in world space,
// so a frame of furniture built from boxes costs a few draw calls instead of hundreds. Software GL
// pays more for a draw call than for the few dozen triangles in it.
//
// Draws merge when their material parameters are the same and their meshes are small; a batch is
// lit by its members' lights together, as long as that stays within four (a light adds nothing
// beyond its range, so the picture is the same). Dissolving draws (their noise follows the object's own
// coordinates) and meshes without normals stay as they are. Shadow casters merge in runs, whatever their
// materials.
//
// A merged mesh is kept while its members, their meshes and their places stay the same, so a still
// room is uploaded once; a moving member rebuilds only its own batch. Meshes of batches that fall
// away are reused for new ones, which keeps the backend's buffers from piling up.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace nw {

class DrawBatcher {
public:
    // Meshes above this many vertices are drawn on their own: merging them saves little.
    static constexpr int kMaxVertices = 512;
    // Shadow casters merge by cells of this size (metres), so a caster that moves, or comes into
    // the light's view, rebuilds only its cell.
    static constexpr float kCasterCell = 4.0f;

    // Once a frame, before the frame's batches: batches not used in the last frame are let go.
    void BeginFrame();
    // Replaces mergeable draws of the list by their batches, then sorts the list near to far again.
    void Batch(std::vector<DrawItem>& draws);
    // Merges the casters of each few metres of the world.
    void Batch(std::vector<ShadowCaster>& casters);
    // Forgets the kept batches and drops the meshes they hold.
    void Clear();

    // Batches kept from the last frame (for tests and statistics).
    std::size_t keptBatches() const { return kept_.size(); }

private:
    struct Member {
        std::shared_ptr<const Mesh> mesh;  // held, so its address names it while the batch is kept
        std::uint64_t version;
        Matrix4 model;
        bool operator==(const Member& other) const;
    };
    struct Kept {
        std::vector<Member> members;
        std::shared_ptr<Mesh> mesh;
        std::uint64_t frame = 0;
    };

    // The merged mesh of the members, kept from the last frame when nothing about them changed.
    std::shared_ptr<const Mesh> MeshOf(const std::vector<Member>& members);

    std::unordered_multimap<std::uint64_t, Kept> kept_;
    std::vector<std::shared_ptr<Mesh>> spare_;
    std::uint64_t frame_ = 0;
    struct Cell {
        std::int64_t key;
        std::size_t index;
    };
    // Scratch, reused frame to frame.
    std::vector<std::size_t> order_;
    std::vector<std::uint64_t> hashes_;
    std::vector<char> taken_;
    std::vector<std::size_t> group_;
    std::vector<Member> members_;
    std::vector<DrawItem> drawBatches_;
    std::vector<ShadowCaster> casterBatches_;
    std::vector<Cell> cells_;
};

}  // namespace nw
