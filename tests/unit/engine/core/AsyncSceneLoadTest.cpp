// Asynchronous scene loads: spread over frames, the new scene asleep until whole while the survivors
// run every frame, progress rising to 1 once, a scene broken part-way removed whole, and the
// navigation mesh baked during the load equal to the one a synchronous load bakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationService.h"
#include "tests/unit/engine/navigation/NavTestLevel.h"

namespace nw {
namespace {

// What every probe of the new scene did, in order.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Probe : public Component {
public:
    void Awake() override { Events().push_back("Awake " + gameObject().name()); }
    void OnEnable() override { Events().push_back("OnEnable " + gameObject().name()); }
    void Start() override { Events().push_back("Start " + gameObject().name()); }
    void Update() override { Events().push_back("Update " + gameObject().name()); }
};

class Ticker : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// A scene of `roots` roots, made one root a step.
class RootsBuild final : public SceneBuild {
public:
    RootsBuild(int roots, int failAt) : roots_(roots), failAt_(failAt) {}
    bool Step(Engine& engine) override {
        if (made_ == failAt_) throw std::runtime_error("root " + std::to_string(made_) + " is broken");
        Engine::CreationScope batch(engine);
        GameObject& root = engine.CreateGameObject("root" + std::to_string(made_));
        root.AddComponent<Probe>();
        engine.CreateGameObject("child", &root.transform()).AddComponent<Probe>();
        return ++made_ == roots_;
    }
    float progress() const override { return static_cast<float>(made_) / static_cast<float>(roots_); }

private:
    int roots_, failAt_, made_ = 0;
};

class AsyncSceneLoadTest : public ::testing::Test {
protected:
    AsyncSceneLoadTest() {
        Events().clear();
        engine.log.echoToStderr = false;
        engine.scenes().loadBudget.maxSteps = 1;
        GameObject& screen = engine.CreateGameObject("loading screen");
        engine.DontDestroyOnLoad(screen);
        ticker = screen.AddComponent<Ticker>();
        engine.scenes().onLoadError = [this](const std::string& e) { errors.push_back(e); };
    }
    void Register(const std::string& name, int roots, int failAt = -1) {
        engine.scenes().RegisterScene(
            name, [](Engine&) { throw std::logic_error("only loaded asynchronously here"); },
            [roots, failAt](Engine&) { return std::make_unique<RootsBuild>(roots, failAt); });
    }
    // Frames until the load is done, with the progress each one left; bounded by wall time only
    // because a bake on a worker thread may take a while.
    std::vector<float> RunUntilDone(const SceneLoadOperation& op) {
        std::vector<float> seen;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!op.isDone() && std::chrono::steady_clock::now() < until) {
            const int before = ticker->updates;
            engine.Step();
            EXPECT_EQ(ticker->updates, before + 1) << "the survivor runs every frame of the load";
            if (!op.isDone()) {
                EXPECT_TRUE(Events().empty()) << "nothing of the new scene runs: " << Events().front();
            }
            seen.push_back(op.progress());
            if (!op.isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return seen;
    }

    Engine engine;
    Ref<Ticker> ticker;
    std::vector<std::string> errors;
};

TEST_F(AsyncSceneLoadTest, ProgressRisesThroughTheBuildAndTheSceneWakesWholeOnceDone) {
    // A scene built in one go, its objects without probes.
    engine.scenes().RegisterScene("old", [](Engine& e) { e.CreateGameObject("old").AddComponent<Ticker>(); });
    ASSERT_TRUE(engine.scenes().LoadScene("old"));
    Register("new", 4);

    int completions = 0;
    auto op = engine.scenes().LoadSceneAsync("new", [&] {
        ++completions;
        EXPECT_EQ(Events().front(), "Awake root0") << "the callback follows the wake-up";
    });
    const std::vector<float> seen = RunUntilDone(*op);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(completions, 1);
    EXPECT_NE(engine.Find("root3"), nullptr);
    EXPECT_EQ(engine.Find("old"), nullptr);
    EXPECT_EQ(engine.Find("root0")->sceneHandle(), engine.scenes().activeScene().handle);

    // One frame to show the cover, then a root a frame, the fields, and done.
    std::vector<float> distinct;
    for (float p : seen)
        if (distinct.empty() || p != distinct.back()) distinct.push_back(p);
    EXPECT_GE(distinct.size(), 5u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]) << "never falls";
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1.0f), 1) << "1 only once, when done";
    EXPECT_EQ(seen.back(), 1.0f);

    // Every object woke in the frame the load finished, in one batch; Start comes in the next frame.
    EXPECT_EQ(Events().size(), 16u);  // Awake and OnEnable of eight probes
    EXPECT_EQ(Events()[0], "Awake root0");
    engine.Step();
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "Start root3"), 1);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "Update child"), 4);
    EXPECT_EQ(engine.scenes().activeScene().name, "new");
    EXPECT_EQ(engine.RootObjects(engine.scenes().activeScene().handle).size(), 4u);
    EXPECT_EQ(completions, 1);
}

TEST_F(AsyncSceneLoadTest, ASceneBrokenPartWayLeavesNothingAndIsReported) {
    Register("broken", 5, /*failAt=*/3);
    Register("good", 2);
    // Something a survivor makes while the scene loads belongs to no half of it.
    GameObject* madeMeanwhile = nullptr;
    auto op =
        engine.scenes().LoadSceneAsync("broken", [] { ADD_FAILURE() << "no completion for a failure"; });
    engine.Step();
    engine.Step();
    madeMeanwhile = &engine.CreateGameObject("spark");
    madeMeanwhile->AddComponent<Ticker>();
    Ref<GameObject> spark = *madeMeanwhile;
    RunUntilDone(*op);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_NE(op->error().find("root 3 is broken"), std::string::npos) << op->error();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], op->error());
    EXPECT_FALSE(engine.quitRequested()) << "the game decides in onLoadError";
    for (const char* name : {"root0", "root1", "root2", "child"})
        EXPECT_EQ(engine.Find(name), nullptr) << name;
    EXPECT_TRUE(Events().empty()) << "nothing of it ever woke";
    EXPECT_TRUE(ticker);
    ASSERT_TRUE(spark);
    EXPECT_GT(spark->GetComponent<Ticker>()->updates, 0) << "what survivors make meanwhile runs as usual";

    // The game recovers by loading another scene.
    auto next = engine.scenes().LoadSceneAsync("good");
    RunUntilDone(*next);
    EXPECT_FALSE(next->failed());
    EXPECT_NE(engine.Find("root1"), nullptr);
}

TEST_F(AsyncSceneLoadTest, TheMeshBakedWhileLoadingEqualsASynchronousBake) {
    const auto level = [](Engine& e) {
        GameObject& go = e.CreateGameObject("Level");
        navtest::AddFloorPlan(go.AddComponent<NavMeshSource>(), 3, 30.0f);
        go.AddComponent<NavMeshSurface>().agentRadius = 0.3f;
    };
    engine.scenes().RegisterScene("level", level);
    Engine reference;
    reference.scenes().RegisterScene("level", level);
    ASSERT_TRUE(reference.scenes().LoadScene("level"));
    reference.Step();  // the surface bakes on its first frame
    const NavMeshData* expected = reference.FindObjectOfType<NavMeshSurface>()->navMeshData();
    ASSERT_NE(expected, nullptr);

    engine.MakeCurrent();
    auto op = engine.scenes().LoadSceneAsync("level");
    RunUntilDone(*op);
    ASSERT_FALSE(op->failed());
    const NavMeshSurface* surface = engine.FindObjectOfType<NavMeshSurface>();
    const NavMeshData* baked = surface->navMeshData();
    ASSERT_NE(baked, nullptr) << "baked before the scene woke";
    EXPECT_EQ(baked->tileCount, expected->tileCount);
    EXPECT_EQ(baked->polygonCount, expected->polygonCount);
    EXPECT_EQ(baked->boundsMin, expected->boundsMin);
    EXPECT_EQ(baked->boundsMax, expected->boundsMax);
    const NavMeshTriangulation mine = NavigationService::Of(engine).CalculateTriangulation();
    reference.MakeCurrent();
    const NavMeshTriangulation theirs = NavigationService::Of(reference).CalculateTriangulation();
    engine.MakeCurrent();
    EXPECT_EQ(mine.vertices, theirs.vertices);
    EXPECT_EQ(mine.indices, theirs.indices);
    EXPECT_FALSE(mine.indices.empty()) << "the mesh is live once the scene wakes";
    // Its first frame keeps that mesh rather than baking again.
    engine.Step();
    EXPECT_EQ(surface->navMeshData(), baked);
}

}  // namespace
}  // namespace nw
