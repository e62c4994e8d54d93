// Cells and portals: which rooms a view sees into, and where on the screen.

#include "engine/render/CellVisibility.h"

#include <algorithm>
#include <cmath>

namespace nw {

namespace {

constexpr float kTolerance = 1e-3f;  // metres: a box on a cell's boundary is still inside it
constexpr int kMaxDepth = 32;        // portals in a row; deeper chains are not followed

// A single point is tested by passing it as both min and max. Within the tolerance of a shared
// wall, it lies in both neighbouring cells.
bool Inside(const Vector3& min, const Vector3& max, const VisibilityCells::Cell& cell) {
    for (int axis = 0; axis < 3; ++axis)
        if (min[axis] < cell.min[axis] - kTolerance || max[axis] > cell.max[axis] + kTolerance) return false;
    return true;
}

}  // namespace

// Bounds the points in clip-space x and y, -1 to 1 across the view. If only some lie behind the
// eye the whole screen is returned, since dividing by their w would misplace them; this errs
// towards drawing too much.
CellVisibility::Rect CellVisibility::ScreenRect(const Vector3* points, int count) const {
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    int behind = 0;
    for (int i = 0; i < count; ++i) {
        const Vector4 clip = viewProjection_ * Vector4(points[i], 1);
        if (clip.w <= 1e-4f) {
            ++behind;
            continue;
        }
        const float x = clip.x / clip.w, y = clip.y / clip.w;
        r.x0 = std::min(r.x0, x), r.x1 = std::max(r.x1, x);
        r.y0 = std::min(r.y0, y), r.y1 = std::max(r.y1, y);
    }
    if (behind == count) return Rect{};
    if (behind > 0) return Rect::Full();
    // A flat thing seen edge-on still covers a sliver.
    r.x0 = std::max(r.x0, -1.0f) - 1e-4f, r.y0 = std::max(r.y0, -1.0f) - 1e-4f;
    // A thing wholly off screen comes out inverted: x from 1.5 to 2 becomes 1.4999 to 1.0001.
    r.x1 = std::min(r.x1, 1.0f) + 1e-4f, r.y1 = std::min(r.y1, 1.0f) + 1e-4f;
    return r;
}

void CellVisibility::Compute(const VisibilityCells& cells, const Matrix4& toWorld, const Vector3& eye,
                             const Matrix4& viewProjection) {
    // Only the address is kept, so the cells must outlive the MaySee calls that follow and stay
    // unchanged.
    cells_ = &cells;
    toLocal_ = glm::inverse(toWorld);
    viewProjection_ = viewProjection;
    seen_.assign(cells.cells.size(), Rect{});
    portalRects_.clear();
    for (const VisibilityCells::Portal& p : cells.portals) {
        Vector3 corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = Vector3(toWorld * Vector4(p.corners[static_cast<std::size_t>(i)], 1));
        // Pushed in portal order, because Visit looks rectangles up by portal index.
        portalRects_.push_back(ScreenRect(corners, 4));
    }
    const Vector3 local = Vector3(toLocal_ * Vector4(eye, 1));
    active_ = false;
    // Does not stop at the first match: an eye in a doorway may be in two cells, and the walk
    // starts from both.
    for (std::size_t i = 0; i < cells.cells.size(); ++i) {
        if (!Inside(local, local, cells.cells[i])) continue;
        active_ = true;
        Visit(static_cast<int>(i), Rect::Full(), 0);
    }
}

// Walks depth first from cell to cell, narrowing the view at each portal: through a door spanning
// x 0.2 to 0.6, a second at 0.5 to 0.9 leaves 0.5 to 0.6.
void CellVisibility::Visit(int cell, const Rect& through, int depth) {
    Rect& seen = seen_[static_cast<std::size_t>(cell)];
    if (seen.empty()) {
        seen = through;
    } else {
        // Several ways into a cell are merged into one rectangle around them, which may also cover
        // the gap between.
        seen.x0 = std::min(seen.x0, through.x0), seen.y0 = std::min(seen.y0, through.y0);
        seen.x1 = std::max(seen.x1, through.x1), seen.y1 = std::max(seen.y1, through.y1);
    }
    if (depth >= kMaxDepth) return;
    for (std::size_t i = 0; i < cells_->portals.size(); ++i) {
        const VisibilityCells::Portal& p = cells_->portals[i];
        if (p.a != cell && p.b != cell) continue;
        const int other = p.a == cell ? p.b : p.a;
        // A portal side without a valid cell index, such as -1, leads nowhere.
        if (other < 0 || other >= static_cast<int>(seen_.size())) continue;
        const Rect& pr = portalRects_[i];
        const Rect r{std::max(through.x0, pr.x0), std::max(through.y0, pr.y0), std::min(through.x1, pr.x1),
                     std::min(through.y1, pr.y1)};
        if (r.empty()) continue;
        const Rect& already = seen_[static_cast<std::size_t>(other)];
        // This also ends loops: going back through the same portal gives a rectangle the earlier
        // room already covers.
        if (!already.empty() && already.x0 <= r.x0 && already.y0 <= r.y0 && already.x1 >= r.x1 &&
            already.y1 >= r.y1)
            continue;  // nothing new shows through
        Visit(other, r, depth + 1);
    }
}

bool CellVisibility::MaySee(const Vector3& centre, const Vector3& extents) const {
    // With the eye outside all cells nothing was walked, so nothing is hidden.
    if (!active_) return true;
    // The box in the cells' space, grown to stay axis-aligned there.
    const Vector3 c = Vector3(toLocal_ * Vector4(centre, 1));
    // Absolute values stop the axes cancelling out: half extents of 1 and 1 turned by 45 degrees
    // grow to about 1.41.
    Vector3 e(0);
    for (int axis = 0; axis < 3; ++axis) e += glm::abs(Vector3(toLocal_[axis]) * extents[axis]);
    bool inCell = false;
    Rect box;
    bool boxKnown = false;
    for (std::size_t i = 0; i < cells_->cells.size(); ++i) {
        if (!Inside(c - e, c + e, cells_->cells[i])) continue;
        inCell = true;
        const Rect& seen = seen_[i];
        if (seen.empty()) continue;
        // Projected at most once, and only when a cell holding the box has been seen.
        if (!boxKnown) {
            Vector3 corners[8];
            for (int k = 0; k < 8; ++k)
                corners[k] =
                    centre + Vector3((k & 1) ? extents.x : -extents.x, (k & 2) ? extents.y : -extents.y,
                                     (k & 4) ? extents.z : -extents.z);
            box = ScreenRect(corners, 8);
            boxKnown = true;
        }
        if (box.x0 <= seen.x1 && box.x1 >= seen.x0 && box.y0 <= seen.y1 && box.y1 >= seen.y0) return true;
    }
    // A box that fits in no single cell, such as one straddling a wall, is kept visible; one held
    // only by unseen cells, or outside their rectangles, is hidden.
    return !inCell;
}

}  // namespace nw
