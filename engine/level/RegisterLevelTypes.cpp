/*
 * Describes the floor plan data and the two level components to the content system by pairing JSON
 * keys with C++ members, and installs a validator for the levels folder. The validator loads one
 * plan at a time into a throwaway engine and lays it out, so a plan is checked through the same
 * layout function and without touching a running level. The records and components go into the
 * registry that the validator later reads through, so that registry has to stay alive as long as
 * the validator does.
 */
#include "engine/level/RegisterLevelTypes.h"

#include <filesystem>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/level/FloorPlan.h"
#include "engine/level/FloorPlanLayout.h"
#include "engine/level/LevelBuilder.h"
#include "engine/level/LevelMapPlan.h"

namespace nw {

namespace {

// Reads a plan file of the checked folder with a scratch library rooted above "levels/".
void CheckPlanFile(const content::TypeRegistry& types, const std::filesystem::path& file,
                   const std::string& displayName) {
    // Walks up until the folder is called levels. A relative path runs out as an empty path, and
    // an absolute one stops at the file system root, which is its own parent; without that last
    // test the loop would never end there.
    std::filesystem::path root = file.parent_path();
    while (!root.empty() && root.filename() != "levels" && root != root.parent_path())
        root = root.parent_path();
    if (root.filename() != "levels")
        throw content::ContentError(displayName, "", "not inside a levels folder");
    // Plan paths start with levels/, so the library is rooted one step higher. For
    // content/levels/east/floor-1.json the root becomes content and the asset path
    // levels/east/floor-1.json.
    root = root.parent_path();
    // Declared before the library that is built on it, so that it is destroyed after it. Its log
    // is kept off stderr.
    Engine scratch;
    scratch.log.echoToStderr = false;
    content::ContentLibrary library(scratch, root, types);
    const std::string path = std::filesystem::relative(file, root).generic_string();
    // The layout itself is thrown away; the call is made for the errors it raises, which carry
    // displayName.
    LayOutFloorPlan(*library.Asset<FloorPlan>(path), displayName);
}

}  // namespace

void RegisterLevelTypes(content::TypeRegistry& types) {
    // The strings are the keys used in plan files, so renaming a C++ member is harmless here while
    // changing a string breaks existing plans.
    types.Record<PlanSurface>("PlanSurface")
        .Field("texture", &PlanSurface::texture)
        .Field("color", &PlanSurface::color)
        .Field("glossiness", &PlanSurface::glossiness)
        .Field("textureSize", &PlanSurface::textureSize);
    types.Record<PlanSurfaces>("PlanSurfaces")
        .Field("floor", &PlanSurfaces::floor)
        .Field("lowerWall", &PlanSurfaces::lowerWall)
        .Field("upperWall", &PlanSurfaces::upperWall)
        .Field("ceiling", &PlanSurfaces::ceiling);
    types.Record<PlanRoom>("PlanRoom")
        .Field("name", &PlanRoom::name)
        .Field("x", &PlanRoom::x)
        .Field("z", &PlanRoom::z)
        .Field("corridor", &PlanRoom::corridor)
        .Field("ceilingHeight", &PlanRoom::ceilingHeight)
        .Field("wainscotHeight", &PlanRoom::wainscotHeight)
        .Field("surfaces", &PlanRoom::surfaces);
    types.Record<PlanOpening>("PlanOpening")
        .Field("name", &PlanOpening::name)
        .Field("room", &PlanOpening::room)
        .Field("wall", &PlanOpening::wall)
        .Field("at", &PlanOpening::at)
        .Field("width", &PlanOpening::width)
        .Field("height", &PlanOpening::height)
        .Field("frame", &PlanOpening::frame)
        .Field("door", &PlanOpening::door)
        .Field("doorFlip", &PlanOpening::doorFlip);
    // A window gives its lower and upper limits as sill and top, where an opening has a single
    // height.
    types.Record<PlanWindow>("PlanWindow")
        .Field("room", &PlanWindow::room)
        .Field("wall", &PlanWindow::wall)
        .Field("at", &PlanWindow::at)
        .Field("width", &PlanWindow::width)
        .Field("sill", &PlanWindow::sill)
        .Field("top", &PlanWindow::top)
        .Field("frame", &PlanWindow::frame)
        .Field("glass", &PlanWindow::glass);
    // The key and the member differ because template is a reserved word in C++.
    types.Record<PlanProp>("PlanProp")
        .Field("template", &PlanProp::templ)
        .Field("name", &PlanProp::name)
        .Field("position", &PlanProp::position)
        .Field("yaw", &PlanProp::yaw);
    types.Record<FloorPlan>("FloorPlan")
        .Field("wallThickness", &FloorPlan::wallThickness)
        .Field("ceilingHeight", &FloorPlan::ceilingHeight)
        .Field("wainscotHeight", &FloorPlan::wainscotHeight)
        .Field("chunkLength", &FloorPlan::chunkLength)
        .Field("surfaces", &FloorPlan::surfaces)
        .Field("frameColor", &FloorPlan::frameColor)
        .Field("frameWidth", &FloorPlan::frameWidth)
        .Field("glassColor", &FloorPlan::glassColor)
        .Field("rooms", &FloorPlan::rooms)
        .Field("openings", &FloorPlan::openings)
        .Field("windows", &FloorPlan::windows)
        .Field("props", &FloorPlan::props);
    // The plan field refers to a FloorPlan asset by kind rather than holding the plan's data
    // inline, which is why it goes through AssetField.
    types.Component<LevelBuilder>("LevelBuilder")
        .Order(LevelBuilder::kExecutionOrder)
        .AssetField("plan", &LevelBuilder::plan, content::AssetKind::Data<FloorPlan>("floor plan"));
    // The plate count is left out on purpose of this list: it is a result of Start, not a setting.
    types.Component<LevelMapPlan>("LevelMapPlan")
        .Field("layer", &LevelMapPlan::layer)
        .Field("edgeColor", &LevelMapPlan::edgeColor)
        .Field("floorColor", &LevelMapPlan::floorColor)
        .Field("corridorShade", &LevelMapPlan::corridorShade)
        .Field("height", &LevelMapPlan::height)
        .Field("edgeWidth", &LevelMapPlan::edgeWidth);
    // The lambda holds the registry by reference, not a copy, so it sees types registered after
    // this call as well.
    content::RegisterValidator(
        "levels",
        [&types](const std::filesystem::path& file, const std::string& displayName) {
            CheckPlanFile(types, file, displayName);
        },
        types);
}

}  // namespace nw
