// A floor plan built as a scene builds it, up to the navigation bake.
//
// The input is levels/plan.json. A level object with a LevelBuilder and the sandbox's NavMeshSurface
// wakes, lays the plan out, builds its geometry, colliders, doors and props (the shipped templates),
// and bakes the navigation mesh in its first frame. A bad plan is refused: the builder logs the error
// and asks the engine to quit. A plan it builds must give finite geometry, and paths between its
// rooms must be answerable.
#include <cmath>
#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/level/LevelBuilder.h"
#include "engine/level/LevelGeometry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationService.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/AllTypes.h"

namespace nw::fuzz {
namespace {

constexpr std::size_t kMaxPathQueries = 8;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void RequireFiniteGeometry(const FloorPlanLayout& layout) {
    const LevelGeometry geometry = BuildLevelGeometry(layout);
    for (const LevelBox& box : geometry.boxes)
        if (!Finite(box.center) || !Finite(box.size))
            throw Fault("a built plan has a box that is not finite");
    for (const LevelMeshData& mesh : geometry.meshes)
        for (const Vector3& v : mesh.vertices)
            if (!Finite(v)) throw Fault("a built plan has a mesh vertex that is not finite");
}

// A content folder of the input's plan beside the shipped templates, which doors and props name.
class PlanFolder {
public:
    PlanFolder() : scratch_("floor-plan") {
        std::filesystem::create_directories(root());
        std::filesystem::create_directory_symlink(std::filesystem::path(NIGHTWARD_CONTENT_DIR) / "templates",
                                                  root() / "templates");
    }
    std::filesystem::path root() const { return scratch_.path() / "content"; }
    void WritePlan(std::string_view text) const {
        std::filesystem::remove_all(root() / "levels");
        scratch_.Write("content/levels/plan.json", text);
    }

private:
    ScratchFolder scratch_;
};

// One engine for the whole run, as the game keeps one from level to level: its renderer generates the
// floor textures once (nearly all of a first build's time, and the same for every plan), and each
// input's level object is destroyed after it.
class LevelEngine {
public:
    LevelEngine() {
        engine_.log.echoToStderr = false;
        engine_.log.Subscribe(
            [this](LogLevel level, std::string_view) { errors_ += level == LogLevel::Error; });
    }
    Engine& engine() { return engine_; }
    int errors() const { return errors_; }

    // A level object with the plan's builder and the sandbox's surface, woken as a scene's would be.
    LevelBuilder& Build(const std::string& plan) {
        // Not a CreationScope: an exception from waking must reach the caller, not a destructor.
        engine_.BeginCreation();
        GameObject& level = engine_.CreateGameObject("Level");
        level_ = level;
        auto& builder = level.AddComponent<LevelBuilder>();
        builder.plan = plan;
        auto& surface = level.AddComponent<NavMeshSurface>();
        surface.agentRadius = 0.3f;
        surface.agentHeight = 1.8f;
        surface.cellSize = 0.1f;
        engine_.EndCreation();
        return builder;
    }
    void Clear() {
        if (GameObject* level = level_.Get()) engine_.Destroy(level);
        engine_.Step();  // applies the destruction
    }

private:
    Engine engine_;
    Ref<GameObject> level_;
    int errors_ = 0;
};

}  // namespace

NW_FUZZ_TARGET(FloorPlan) {
    static const bool registered = (test::RegisterAllTypes(), true);
    static const PlanFolder folder;
    static LevelEngine level;
    (void)registered;
    folder.WritePlan(Text(data, size));
    Engine& engine = level.engine();
    engine.MakeCurrent();
    content::ContentLibrary library(engine, folder.root());  // the engine's newest library is the one read
    const int errorsBefore = level.errors();
    LevelBuilder& builder = level.Build("levels/plan.json");

    if (!builder.built()) {
        if (level.errors() == errorsBefore || !engine.quitRequested())
            throw Fault("a plan was neither built nor refused with a logged error");
    } else {
        RequireFiniteGeometry(*builder.layout());
        engine.Step();  // the surface bakes in its first frame
        auto& navigation = NavigationService::Of(engine);
        const auto& rooms = builder.layout()->rooms;
        const auto centre = [](const LayoutRoom& r) {
            return Vector3(r.x0 * 0.5f + r.x1 * 0.5f, 0, r.z0 * 0.5f + r.z1 * 0.5f);  // no overflow
        };
        for (std::size_t i = 1; i < rooms.size() && i <= kMaxPathQueries; ++i)
            (void)navigation.CalculatePath(centre(rooms[0]), centre(rooms[i]));
    }
    level.Clear();
    return 0;
}

}  // namespace nw::fuzz
