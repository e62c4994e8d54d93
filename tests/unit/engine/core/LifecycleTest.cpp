#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace nw {
namespace {

// Logs every callback it receives as "<name>.<callback>".
class Recorder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::function<void(Recorder&)> onAwake, onStart, onUpdate;

    void Awake() override {
        Add("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override {
        Add("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Add("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* what) {
        if (log) log->push_back(label + "." + what);
    }
};

class Early : public Recorder {
public:
    static constexpr int kExecutionOrder = -100;
};
class Late : public Recorder {
public:
    static constexpr int kExecutionOrder = 100;
};

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> log;  // declared first: the engine's teardown still records into it
    Engine engine;

    template <class T = Recorder>
    T& Make(const std::string& label, Transform* parent = nullptr) {
        GameObject& go = engine.CreateGameObject(label, parent);
        T& r = go.AddComponent<T>();
        r.log = &log;
        r.label = label;
        return r;
    }
    // Adds a recorder inside a creation batch so its log pointer is set before Awake.
    template <class T = Recorder>
    T& MakeBatched(const std::string& label) {
        Engine::CreationScope batch(engine);
        GameObject& go = engine.CreateGameObject(label);
        T& r = go.AddComponent<T>();
        r.log = &log;
        r.label = label;
        return r;
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log_ = std::vector<std::string>;

TEST_F(LifecycleTest, FullOrderFromCreationToDestruction) {
    Recorder& a = MakeBatched("a");
    EXPECT_EQ(Take(), (Log_{"a.Awake", "a.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (Log_{"a.Start", "a.Update", "a.LateUpdate"}));
    engine.Step();
    EXPECT_EQ(Take(), (Log_{"a.Update", "a.LateUpdate"}));
    Ref<Recorder> ref = a;
    engine.Destroy(&a.gameObject());
    EXPECT_TRUE(ref != nullptr) << "destruction waits for the end of the frame";
    engine.Step();
    EXPECT_EQ(Take(), (Log_{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(LifecycleTest, DestroyedDuringCreationNeverReachesFirstFrame) {
    Recorder* dup;
    {
        Engine::CreationScope batch(engine);
        GameObject& go = engine.CreateGameObject("dup");
        dup = &go.AddComponent<Recorder>();
        dup->log = &log;
        dup->label = "dup";
        dup->onAwake = [this](Recorder& r) { engine.Destroy(&r.gameObject()); };
    }
    Ref<Recorder> ref = *dup;
    engine.Step();
    EXPECT_EQ(Take(), (Log_{"dup.Awake", "dup.OnDestroy"}));
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(LifecycleTest, ExecutionOrderAppliesToCreationStartAndUpdate) {
    {
        Engine::CreationScope batch(engine);
        for (auto [label, kind] : {std::pair{"late", 2}, {"mid", 1}, {"early", 0}}) {
            GameObject& go = engine.CreateGameObject(label);
            Recorder& r = kind == 0   ? go.AddComponent<Early>()
                          : kind == 2 ? go.AddComponent<Late>()
                                      : go.AddComponent<Recorder>();
            r.log = &log;
            r.label = label;
        }
    }
    EXPECT_EQ(Take(), (Log_{"early.Awake", "early.OnEnable", "mid.Awake", "mid.OnEnable", "late.Awake",
                            "late.OnEnable"}));
    engine.Step();
    const auto frame = Take();
    EXPECT_EQ(Log_(frame.begin(), frame.begin() + 6),
              (Log_{"early.Start", "mid.Start", "late.Start", "early.Update", "mid.Update", "late.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject& go = engine.CreateGameObject("sleeper");
    go.SetActive(false);
    Recorder& r = go.AddComponent<Recorder>();
    r.log = &log;
    r.label = "s";
    engine.Step();
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    EXPECT_EQ(Take(), (Log_{"s.Awake", "s.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (Log_{"s.Start", "s.Update", "s.LateUpdate"}));
    go.SetActive(false);
    EXPECT_EQ(Take(), (Log_{"s.OnDisable"}));
    engine.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, CreatedAndDestroyedDuringUpdate) {
    Recorder& spawner = MakeBatched("spawner");
    Recorder* child = nullptr;
    spawner.onUpdate = [&](Recorder&) {
        if (!child) {
            child = &Make("child");
        } else if (engine.clock.frameCount == 3) {
            engine.Destroy(&child->gameObject());
            engine.Destroy(&spawner.gameObject());
        }
    };
    Take();
    engine.Step();  // frame 1: spawner starts and creates the child
    EXPECT_EQ(Take(), (Log_{"spawner.Start", "spawner.Update", "spawner.LateUpdate"}));
    engine.Step();  // frame 2: child starts before its first update
    EXPECT_EQ(Take(), (Log_{"child.Start", "spawner.Update", "child.Update", "spawner.LateUpdate",
                            "child.LateUpdate"}));
    // Frame 3: both are doomed during the spawner's update, so neither is updated again, and they go
    // at the end of the frame in the order they were destroyed.
    engine.Step();
    EXPECT_EQ(Take(), (Log_{"spawner.Update", "child.OnDisable", "child.OnDestroy", "spawner.OnDisable",
                            "spawner.OnDestroy"}));
    EXPECT_EQ(engine.objectCount(), 0u);
}

}  // namespace
}  // namespace nw
