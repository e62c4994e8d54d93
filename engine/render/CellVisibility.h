#pragma once
// Rooms of an indoor level as cells joined by portals (the holes in the walls between them): from
// inside one room a camera sees into another only through the portals in front of it, and only
// through the part of the screen they cover. Whatever lies wholly inside a room it cannot see into
// is left out of the frame; walls are opaque, so the picture is the same.
//
// Cells and portals are given in a space of their own (the level's object), which `toWorld` places
// in the world. Everything the test is unsure of is kept: an eye outside every cell sees everything,
// a box that is not wholly inside a cell is drawn, a portal that reaches behind the eye opens the
// whole view of the cell it leads from.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace nw {

struct VisibilityCells {
    struct Cell {
        Vector3 min{0}, max{0};
    };
    struct Portal {
        int a = -1, b = -1;  // the cells on its two sides
        std::array<Vector3, 4> corners{};
    };
    std::vector<Cell> cells;
    std::vector<Portal> portals;
    int wallLayer = -1;  // the layer the walls are on; a view that leaves it out sees through them
};

class CellVisibility {
public:
    // What an eye at `eye` (world), looking through `viewProjection`, sees of the cells.
    void Compute(const VisibilityCells& cells, const Matrix4& toWorld, const Vector3& eye,
                 const Matrix4& viewProjection);
    // False only when the world box (centre, half extents) lies wholly inside cells the eye does
    // not see into, or sees into elsewhere on the screen.
    bool MaySee(const Vector3& centre, const Vector3& extents) const;
    // Whether the eye is in one of the cells (when not, MaySee is always true).
    bool active() const { return active_; }
    // Sees everything until computed again (the storage is kept).
    void Reset() { active_ = false; }

private:
    struct Rect {  // normalised device coordinates
        float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
        static Rect Full() { return {-1, -1, 1, 1}; }
    };
    // The screen rectangle of world points: empty when all are behind the eye, the full screen when
    // some are.
    Rect ScreenRect(const Vector3* points, int count) const;
    void Visit(int cell, const Rect& through, int depth);

    const VisibilityCells* cells_ = nullptr;
    Matrix4 toLocal_{1};
    Matrix4 viewProjection_{1};
    bool active_ = false;
    std::vector<Rect> seen_;         // per cell: the part of the screen it shows through
    std::vector<Rect> portalRects_;  // per portal
};

}  // namespace nw
