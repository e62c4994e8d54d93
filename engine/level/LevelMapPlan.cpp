/*
 * Builds the map plates once, in Start, by reading the finished layout of the LevelBuilder on the
 * same object. Rooms come first, as two stacked plates, then doorways, whose plates lie above
 * both; the three heights keep overlapping plates from sharing a plane. Later changes to the
 * layout or to the public settings do not reach plates already made.
 */
#include "engine/level/LevelMapPlan.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/level/LevelBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace nw {
namespace {

void Plate(Engine& engine, Transform& parent, int layer, const Vector3& centre, const Vector3& size,
           const Color& color) {
    GameObject& go = engine.CreateGameObject("Plate", &parent);
    go.SetLayer(layer);
    go.transform().SetLocalPosition(centre);
    go.transform().SetLocalScale(size);
    auto& renderer = go.AddComponent<MeshRenderer>();
    renderer.SetPrimitive(PrimitiveMesh::Box);
    renderer.SetColor(color);
    renderer.SetShader("UI");
}

}  // namespace

void LevelMapPlan::Start() {
    const LevelBuilder* builder = GetComponent<LevelBuilder>();
    const FloorPlanLayout* layout = builder ? builder->layout() : nullptr;
    if (!layout) {
        Log::Warning(DebugName() + ": no built level beside it; no map plan");
        return;
    }
    Engine& e = engine();
    GameObject& root = e.CreateGameObject("Map Plan", &transform());
    root.SetLayer(layer);
    Transform& plan = root.transform();
    constexpr float kThin = 0.01f;
    for (const LayoutRoom& room : layout->rooms) {
        const Vector3 centre{(room.x0 + room.x1) * 0.5f, height, (room.z0 + room.z1) * 0.5f};
        const float w = room.x1 - room.x0, d = room.z1 - room.z0;
        // The edge is the rim of a larger plate left showing under a smaller one. With edgeWidth
        // 0.25, a room 4 m wide gets an edge plate of 4.25 and a floor plate of 3.75, so 0.25
        // shows on either side.
        Plate(e, plan, layer, centre, {w + edgeWidth, kThin, d + edgeWidth}, edgeColor);
        const Color floor = room.corridor ? Color{floorColor.r * corridorShade, floorColor.g * corridorShade,
                                                  floorColor.b * corridorShade, floorColor.a}
                                          : floorColor;
        Plate(e, plan, layer, centre + Vector3(0, 0.1f, 0), {w - edgeWidth, kThin, d - edgeWidth}, floor);
        plates_ += 2;
    }
    // Doorways only: a window is no way through.
    for (const LayoutOpening& opening : layout->openings) {
        // A negative wall would become a huge index once cast below, so such openings are skipped
        // too.
        if (opening.bottom > 0.01f || opening.wall < 0) continue;
        const LayoutWall& wall = layout->walls[static_cast<std::size_t>(opening.wall)];
        const float along = std::abs(opening.u1 - opening.u0), across = edgeWidth * 3;
        // Axis 0 puts the opening's length on z, otherwise it lies on x. The plate is three edge
        // widths across, to cover the light rims of the rooms it joins.
        const Vector3 size = wall.axis == 0 ? Vector3(across, kThin, along) : Vector3(along, kThin, across);
        Plate(e, plan, layer, {opening.center.x, height + 0.2f, opening.center.z}, size, floorColor);
        ++plates_;
    }
}

}  // namespace nw
