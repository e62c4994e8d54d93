#pragma once
// Builds a floor plan (levels/*.json, see FloorPlan.h) under its own object at creation:
//
//   {"name": "Level", "components": [{"type": "LevelBuilder", "plan": "levels/sandbox.json"},
//                                    {"type": "NavMeshSurface", "agentRadius": 0.3}]}
//
// Children: one object per room (its floor and ceiling slab colliders; children with the merged
// floor, lower wall, upper wall, ceiling, frame and glass meshes, cut into chunks along long rooms),
// "Walls" (one object per wall, a box collider per solid piece between openings), "Navigation" (a
// NavMeshSource: floors walkable, walls blocking, so a surface's bake runs through the openings),
// "Doors" and "Props" (template instances the plan places). Everything but the instances is on the
// Environment layer. The rooms and the holes between them go to the renderer as visibility cells
// and portals. A bad plan is a ContentError: Build throws it; at creation it is logged and the
// engine is asked to quit with it, rather than run a half-built floor. In a scene loaded asynchronously
// the level is built while the scene loads (a bad plan then fails the load), so it is whole before
// anything of the scene wakes; the generated textures its surfaces use are made on a worker thread
// meanwhile, so its renderers find them ready when they wake.
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneBuild.h"
#include "engine/level/FloorPlan.h"
#include "engine/level/FloorPlanLayout.h"
#include "engine/render/CellVisibility.h"

namespace nw {

class LevelBuilder final : public Component, public SceneLoadWork {
public:
    // Before other components of the scene wake, so they find the level's objects.
    static constexpr int kExecutionOrder = -1100;

    std::string plan;  // content path of the floor plan

    // Builds `plan`; without one it waits for Build(floorPlan, file) from code.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool ContinueSceneLoad() override;

    // Reads `plan` through the current engine's content library and builds it. Once only: a second
    // call does nothing.
    void Build();
    // Builds a plan given in code; `file` names it in errors.
    void Build(const FloorPlan& floorPlan, const std::string& file);
    // A plan given in code to build at creation (or while its scene loads) in place of `plan`.
    void UsePlan(std::shared_ptr<const FloorPlan> floorPlan, std::string file);

    bool built() const { return layout_ != nullptr; }
    // Null until built.
    const FloorPlanLayout* layout() const { return layout_.get(); }
    // The room whose floor holds a world point, empty outside every room.
    std::string RoomAt(const Vector3& worldPoint) const;
    // A room's object (none when unknown or not built).
    Ref<GameObject> RoomObject(std::string_view name) const;

private:
    // The plan and the name errors give it, before and after building.
    std::shared_ptr<const FloorPlan> PlanToBuild(std::string& file);
    std::shared_ptr<const FloorPlan> asset_;  // keeps the plan's templates alive
    std::string givenFile_;
    std::unique_ptr<FloorPlanLayout> layout_;
    std::vector<Ref<GameObject>> rooms_;            // as the layout lists them
    std::shared_ptr<const VisibilityCells> cells_;  // given to the renderer while enabled
    bool enabledNow_ = false;
    std::future<std::vector<LogCapture::Entry>> texturesMade_;  // while its scene loads
};

}  // namespace nw
