/*
 * Turns a floor plan into game objects: the plan is laid out, the layout becomes boxes and meshes,
 * and those become colliders, renderers, a navigation source and visibility cells, with door and
 * prop instances added. A build can start from Awake, from a direct Build call or from
 * ContinueSceneLoad, which first has the textures generated on a worker thread. Each path ends in
 * Build(plan, file), which sets layout_ as its last step; from then on further calls return at
 * once. The cells reach the renderer once the component is both built and enabled, whichever comes
 * second.
 */
#include "engine/level/LevelBuilder.h"

#include <algorithm>
#include <chrono>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/level/LevelGeometry.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/TextureGenerator.h"

namespace nw {

namespace {

int EnvironmentLayer() {
    const int layer = LayerMask::NameToLayer("Environment");
    return layer >= 0 ? layer : LayerMask::kEnvironment;
}

// Null tells Build that the kind has no look of its own in the room, as with frames and glass,
// which take their colour from the layout.
const LevelSurface* SurfaceOf(const LayoutRoom& room, LevelSurfaceKind kind) {
    switch (kind) {
        case LevelSurfaceKind::Floor:
            return &room.floor;
        case LevelSurfaceKind::LowerWall:
            return &room.lowerWall;
        case LevelSurfaceKind::UpperWall:
            return &room.upperWall;
        case LevelSurfaceKind::Ceiling:
            return &room.ceiling;
        default:
            return nullptr;
    }
}

// Cells are added in room order, so a cell's index is its room's index and portals can use the
// openings' room numbers as they are. Leaving a room out here would break that link.
VisibilityCells VisibilityCellsOf(const FloorPlanLayout& layout) {
    VisibilityCells cells;
    // From a little under the floor to a little over the ceiling, so what stands on the floor or
    // hangs from the ceiling is inside.
    for (const LayoutRoom& room : layout.rooms)
        cells.cells.push_back({{room.x0, -0.1f, room.z0}, {room.x1, room.ceilingHeight + 0.1f, room.z1}});
    // Doorways and windows between two rooms, on the wall's centre line; those onto the outside
    // lead nowhere a room's contents could be seen from.
    for (const LayoutOpening& o : layout.openings) {
        if (o.room < 0 || o.otherRoom < 0 || o.wall < 0) continue;
        const LayoutWall& wall = layout.walls[static_cast<std::size_t>(o.wall)];
        VisibilityCells::Portal portal;
        portal.a = o.room;
        portal.b = o.otherRoom;
        const float us[4] = {o.u0, o.u1, o.u1, o.u0};
        const float ys[4] = {o.bottom, o.bottom, o.top, o.top};
        for (int i = 0; i < 4; ++i)
            portal.corners[static_cast<std::size_t>(i)] =
                wall.axis == 0 ? Vector3(wall.line, ys[i], us[i]) : Vector3(us[i], ys[i], wall.line);
        cells.portals.push_back(portal);
    }
    return cells;
}

// A negative room number stands for the outside. Two walls between the same rooms get the same
// name, so Build finds wall objects by index.
std::string WallObjectName(const FloorPlanLayout& layout, const LayoutWall& wall) {
    const auto name = [&](int room) {
        return room < 0 ? std::string("outside") : layout.rooms[static_cast<std::size_t>(room)].name;
    };
    return "Wall " + name(wall.minusRoom) + " | " + name(wall.plusRoom);
}

}  // namespace

void LevelBuilder::Awake() {
    if (plan.empty() && !asset_) return;  // built from code with Build(plan, file)
    try {
        Build();
    } catch (const content::ContentError& e) {
        Log::Error(e.what());
        engine().RequestQuit(1, e.what());
    }
}

void LevelBuilder::UsePlan(std::shared_ptr<const FloorPlan> floorPlan, std::string file) {
    asset_ = std::move(floorPlan);
    givenFile_ = std::move(file);
}

// A plan handed over in code wins over the content path. The name falls back from the given one to
// the path's display name and then to "code".
std::shared_ptr<const FloorPlan> LevelBuilder::PlanToBuild(std::string& file) {
    if (asset_) {
        file = givenFile_.empty() ? (plan.empty() ? std::string("code") : content::DisplayName(plan))
                                  : givenFile_;
        return asset_;
    }
    if (plan.empty())
        throw content::ContentError("", "",
                                    "the LevelBuilder of \"" + gameObject().name() + "\" names no plan");
    file = content::DisplayName(plan);
    return content::LoadAsset<FloorPlan>(plan);
}

// Meant to be polled until it returns true. A valid texturesMade_ means the worker has been
// started, so the first call starts it and later ones only check on it. Unlike Awake, this lets a
// ContentError through to the caller.
bool LevelBuilder::ContinueSceneLoad() {
    if (built()) return true;
    if (plan.empty() && !asset_) return true;  // waits for Build(plan, file) from code
    if (!texturesMade_.valid()) {
        // The renderers take their textures as they are made, and a texture not yet in the cache
        // takes tens of milliseconds: first they are made on a worker thread (pure computation,
        // filling the process's texture cache), then the level is built from the cache.
        std::string file;
        // PlanToBuild looks at asset_ first, so storing the plan and its name here makes the later
        // Build() use them without loading the plan again.
        asset_ = PlanToBuild(file);
        givenFile_ = file;
        // Needed only to find the textures in use; Build lays the plan out again for itself.
        const FloorPlanLayout layout = LayOutFloorPlan(*asset_, file);
        std::vector<GeneratedTexture> kinds;
        for (const LayoutRoom& room : layout.rooms)
            for (const LevelSurface* s : {&room.floor, &room.lowerWall, &room.upperWall, &room.ceiling})
                if (s->texture != GeneratedTexture::None &&
                    std::find(kinds.begin(), kinds.end(), s->texture) == kinds.end())
                    kinds.push_back(s->texture);
        // The list is captured by value because this function returns while the worker still runs.
        // The launch policy matters: a deferred task would never report ready to the zero wait
        // below, and the load would not end. The future's destructor waits for the worker, so
        // destroying the component meanwhile blocks until the textures are done.
        texturesMade_ = std::async(std::launch::async, [kinds] {
            LogCapture capture;  // written on the main thread afterwards
            for (GeneratedTexture kind : kinds) texturegen::Generate(kind);
            return std::move(capture.entries);
        });
        return false;
    }
    if (texturesMade_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // get() leaves the future invalid and rethrows whatever the worker threw, in which case Build
    // is not reached.
    LogCapture::Replay(texturesMade_.get());
    Build();
    return true;
}

// The flag is set even when there are no cells yet, because Build reads it to decide whether to
// register them itself.
void LevelBuilder::OnEnable() {
    enabledNow_ = true;
    if (cells_) RenderService::Of(engine()).AddCells(cells_, transform());
}

// The cells stay in cells_, so the next OnEnable can register them again.
void LevelBuilder::OnDisable() {
    enabledNow_ = false;
    if (!cells_) return;
    if (RenderService* render = RenderService::Find(engine())) render->RemoveCells(cells_.get());
}

// The plan is held by a local pointer during the build and moves into asset_ only afterwards, so a
// build that throws leaves asset_ as it was.
void LevelBuilder::Build() {
    if (built()) return;
    std::string file;
    std::shared_ptr<const FloorPlan> asset = PlanToBuild(file);
    Build(*asset, file);
    asset_ = std::move(asset);
}

// Layout and geometry are computed before the first object is created, so an error in either
// leaves no objects behind. After an exception further down, built() still answers false.
void LevelBuilder::Build(const FloorPlan& floorPlan, const std::string& file) {
    if (built()) return;
    auto layout = std::make_unique<FloorPlanLayout>(LayOutFloorPlan(floorPlan, file));
    const LevelGeometry geometry = BuildLevelGeometry(*layout);
    const int environment = EnvironmentLayer();
    Engine& e = engine();
    // Everything below wakes together once the level is complete.
    Engine::CreationScope batch(e);

    const auto child = [&](const std::string& name, Transform& parent,
                           bool environmentLayer = true) -> GameObject& {
        GameObject& go = e.CreateGameObject(name, &parent);
        if (environmentLayer) go.SetLayer(environment);
        return go;
    };

    // Rooms: slabs and surfaces.
    rooms_.clear();
    std::vector<GameObject*> roomObjects;
    for (const LayoutRoom& room : layout->rooms) {
        GameObject& go = child(room.name, transform());
        roomObjects.push_back(&go);
        rooms_.emplace_back(&go);
    }
    // The owner of a floor or ceiling box is a room index, that of a wall box a wall index, so
    // each kind must be looked up in its own list.
    for (const LevelBox& box : geometry.boxes) {
        if (box.kind == LevelBoxKind::Wall) continue;
        auto& collider = roomObjects[static_cast<std::size_t>(box.owner)]->AddComponent<BoxCollider>();
        // The room objects are given no position of their own, so level coordinates serve directly
        // as collider centres and, below, as mesh vertices.
        collider.SetCenter(box.center);
        collider.SetSize(box.size);
    }
    for (const LevelMeshData& data : geometry.meshes) {
        const LayoutRoom& room = layout->rooms[static_cast<std::size_t>(data.room)];
        std::string name(EnumName(data.surface));
        if (data.chunk > 0) name += " " + std::to_string(data.chunk);
        GameObject& go = child(name, roomObjects[static_cast<std::size_t>(data.room)]->transform());
        auto mesh = std::make_shared<Mesh>(room.name + " " + name);
        mesh->SetVertices(data.vertices);
        mesh->SetNormals(data.normals);
        mesh->SetUV(data.uv);
        mesh->SetTriangles(data.triangles);
        auto& renderer = go.AddComponent<MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        if (const LevelSurface* look = SurfaceOf(room, data.surface)) {
            renderer.SetColor(look->color);
            renderer.SetGlossiness(look->glossiness);
            if (look->texture != GeneratedTexture::None) {
                renderer.SetTexture(look->texture);
                renderer.SetWorldTextureSize(look->textureSize);
            }
        } else if (data.surface == LevelSurfaceKind::Frame) {
            renderer.SetColor(layout->frameColor);
            renderer.SetGlossiness(0.35f);
        } else {
            renderer.SetColor(layout->glassColor);
            renderer.SetGlossiness(0.3f);
            renderer.castShadows = false;
        }
    }

    // Walls: one object each, a collider per solid piece.
    GameObject& walls = child("Walls", transform());
    // Each wall gets an object, even one whose openings leave nothing solid, which keeps the index
    // here equal to the wall index in box.owner.
    std::vector<GameObject*> wallObjects;
    for (const LayoutWall& wall : layout->walls)
        wallObjects.push_back(&child(WallObjectName(*layout, wall), walls.transform()));
    for (const LevelBox& box : geometry.boxes) {
        if (box.kind != LevelBoxKind::Wall) continue;
        auto& collider = wallObjects[static_cast<std::size_t>(box.owner)]->AddComponent<BoxCollider>();
        collider.SetCenter(box.center);
        collider.SetSize(box.size);
    }

    // What the navigation bake walks on and around; ceilings are out of an agent's reach.
    auto& source = child("Navigation", transform()).AddComponent<NavMeshSource>();
    for (const LevelBox& box : geometry.boxes) {
        if (box.kind == LevelBoxKind::Ceiling) continue;
        source.AddBox(box.center, box.size,
                      box.kind == LevelBoxKind::Floor ? NavMeshArea::Walkable : NavMeshArea::NotWalkable);
    }

    GameObject& doors = child("Doors", transform());
    for (const LayoutOpening& o : layout->openings) {
        if (!o.door) continue;
        GameObject& door = e.Instantiate(*o.door, &doors.transform());
        door.transform().SetLocalPosition(o.center);
        door.transform().SetLocalRotation(math::Euler(0, o.facingYaw, 0));
        if (!o.doorName.empty()) door.SetName(o.doorName);
    }
    GameObject& props = child("Props", transform());
    // Props come from the plan itself, not from the layout. An entry without a template is passed
    // over.
    for (const PlanProp& p : floorPlan.props) {
        if (!p.templ) continue;
        GameObject& prop = e.Instantiate(*p.templ, &props.transform());
        prop.transform().SetLocalPosition(p.position);
        prop.transform().SetLocalRotation(math::Euler(0, p.yaw, 0));
        if (!p.name.empty()) prop.SetName(p.name);
    }
    // The rooms as cells and the holes between them as portals, so cameras leave out what lies in
    // rooms they cannot see into.
    auto cells = std::make_shared<VisibilityCells>(VisibilityCellsOf(*layout));
    cells->wallLayer = environment;
    cells_ = cells;
    // A level built while its scene loads is not enabled yet; OnEnable hands the cells over then.
    if (enabledNow_) RenderService::Of(e).AddCells(cells_, transform());
    layout_ = std::move(layout);
}

// This runs whether or not OnDisable has already removed the cells, so RemoveCells can be called
// twice for the same ones.
void LevelBuilder::OnDestroy() {
    if (!cells_) return;
    if (RenderService* render = RenderService::Find(engine())) render->RemoveCells(cells_.get());
}

// The point is first brought into the level's own space, so the level's object may be moved or
// turned. Height plays no part: a point above the ceiling still gets the room below it.
std::string LevelBuilder::RoomAt(const Vector3& worldPoint) const {
    if (!layout_) return {};
    const Vector3 local = transform().InverseTransformPoint(worldPoint);
    const int room = layout_->RoomAt(local.x, local.z);
    return room < 0 ? std::string() : layout_->rooms[static_cast<std::size_t>(room)].name;
}

// With several rooms of the same name the first one wins. The second bound keeps the index inside
// rooms_ as well as the layout's list.
Ref<GameObject> LevelBuilder::RoomObject(std::string_view name) const {
    if (!layout_) return {};
    for (std::size_t i = 0; i < layout_->rooms.size() && i < rooms_.size(); ++i)
        if (layout_->rooms[i].name == name) return rooms_[i];
    return {};
}

}  // namespace nw
