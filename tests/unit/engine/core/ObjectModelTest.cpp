#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace nw {
namespace {

class ITakeable {
public:
    virtual ~ITakeable() = default;
    virtual int Take() = 0;
};
class Key : public Component, public ITakeable {
public:
    int Take() override { return 7; }
};
class Marker : public Component {};

bool Near(const Vector3& a, const Vector3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

struct ObjectModelTest : ::testing::Test {
    Engine engine;
};

TEST_F(ObjectModelTest, RefsToObjectsComponentsAndInterfacesDieWithTheirObject) {
    GameObject& go = engine.CreateGameObject("key");
    Key& key = go.AddComponent<Key>();
    Ref<GameObject> refObject = go;
    Ref<Key> refKey = key;
    Ref<ITakeable> refTakeable = go.GetComponent<ITakeable>();
    ASSERT_TRUE(refTakeable);
    EXPECT_EQ(refTakeable->Take(), 7);
    EXPECT_TRUE(refTakeable.As<Key>() == refKey);
    engine.Destroy(&go);
    engine.Step();
    EXPECT_TRUE(refObject == nullptr);
    EXPECT_TRUE(refKey == nullptr);
    EXPECT_TRUE(refTakeable == nullptr);
    EXPECT_FALSE(refKey);
    // A slot reused by a new object does not revive the old handle.
    engine.CreateGameObject("other").AddComponent<Key>();
    EXPECT_TRUE(refKey == nullptr);
}

TEST_F(ObjectModelTest, RefFromAnEarlierEngineNeverResolves) {
    Ref<GameObject> stale;
    {
        Engine first;
        stale = first.CreateGameObject("old");
        EXPECT_TRUE(stale);
    }
    Engine second;
    second.CreateGameObject("new");
    EXPECT_TRUE(stale == nullptr);
}

TEST_F(ObjectModelTest, ComponentQueriesFollowTheHierarchyAndActivity) {
    GameObject& room = engine.CreateGameObject("Room");
    GameObject& shelf = engine.CreateGameObject("Shelf", &room.transform());
    GameObject& drawer = engine.CreateGameObject("Drawer", &shelf.transform());
    GameObject& hidden = engine.CreateGameObject("Hidden", &room.transform());
    drawer.AddComponent<Key>();
    hidden.AddComponent<Key>();
    hidden.SetActive(false);
    hidden.SetTag("Secret");

    EXPECT_EQ(room.GetComponentInChildren<ITakeable>(), drawer.GetComponent<ITakeable>());
    EXPECT_EQ(room.GetComponentsInChildren<Key>().size(), 1u);
    EXPECT_EQ(room.GetComponentsInChildren<Key>(true).size(), 2u);
    EXPECT_EQ(engine.FindObjectsOfType<Key>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<ITakeable>(true).size(), 2u);
    EXPECT_EQ(drawer.GetComponentInParent<Transform>(), &drawer.transform());
    EXPECT_EQ(engine.Find("Drawer"), &drawer);
    EXPECT_EQ(engine.Find("Hidden"), nullptr) << "finding by name sees active objects only";
    EXPECT_EQ(engine.FindWithTag("Secret"), nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(engine.FindWithTag("Secret"), &hidden);
    EXPECT_EQ(room.transform().Find("Shelf/Drawer"), &drawer.transform());
    EXPECT_EQ(room.transform().Find("Shelf/Nothing"), nullptr);

    shelf.SetActive(false);
    EXPECT_TRUE(drawer.activeSelf());
    EXPECT_FALSE(drawer.activeInHierarchy());
    drawer.SetLayer(40);
    EXPECT_EQ(drawer.layer(), 0) << "layers outside 0..31 are refused";
}

TEST_F(ObjectModelTest, SetParentKeepsWorldPoseOrLocalValues) {
    GameObject& parent = engine.CreateGameObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& a = engine.CreateGameObject("a");
    a.transform().SetPosition({10, 0, 5});
    a.transform().SetParent(&parent.transform(), true);
    EXPECT_TRUE(Near(a.transform().position(), {10, 0, 5}));
    EXPECT_TRUE(Near(a.transform().lossyScale(), {1, 1, 1}));

    GameObject& b = engine.CreateGameObject("b");
    b.transform().SetLocalPosition({0, 0, 1});
    b.transform().SetParent(&parent.transform(), false);
    EXPECT_TRUE(Near(b.transform().localPosition(), {0, 0, 1}));
    // Yaw 90 turns the parent's forward to +X; scale 2 doubles the offset.
    EXPECT_TRUE(Near(b.transform().position(), {12, 0, 0}));
    EXPECT_TRUE(Near(b.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(b.transform().right(), {0, 0, -1}));

    EXPECT_FALSE(parent.transform().SetParent(&b.transform())) << "no cycles";
    a.transform().SetParent(nullptr);
    EXPECT_TRUE(Near(a.transform().position(), {10, 0, 5}));
}

TEST_F(ObjectModelTest, EulerHelpersRoundTripInDegrees) {
    for (const Vector3 e : {Vector3(0, 0, 0), Vector3(30, 45, 60), Vector3(0, 270, 0), Vector3(350, 10, 0)}) {
        EXPECT_TRUE(Near(math::EulerAngles(math::Euler(e)), e)) << e.x << "," << e.y << "," << e.z;
    }
    // Pitching down tips the forward vector below the horizon.
    EXPECT_LT((math::Euler(30, 0, 0) * math::Forward).y, 0);
}

TEST_F(ObjectModelTest, TimeScaleZeroPausesScaledTimeOnly) {
    engine.clock.timeScale = 0;
    engine.RunFrames(60);
    EXPECT_DOUBLE_EQ(engine.clock.time, 0);
    EXPECT_NEAR(engine.clock.unscaledTime, 1.0, 1e-9);
    engine.clock.timeScale = 0.5f;
    engine.RunFrames(60);
    EXPECT_NEAR(engine.clock.time, 0.5, 1e-9);
    EXPECT_NEAR(engine.clock.fixedTime, 0.5, 0.02);
}

TEST_F(ObjectModelTest, RandomRangesAndSeeding) {
    engine.random.Seed(42);
    int hitMin = 0, hitMax = 0;
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_TRUE(v >= 0 && v < 3);
        const float f = Random::Range(1.0f, 2.0f);
        ASSERT_TRUE(f >= 1.0f && f <= 2.0f);
        hitMin += v == 0;
        hitMax += v == 2;
    }
    EXPECT_GT(hitMin, 6000);
    EXPECT_GT(hitMax, 6000);
    EXPECT_EQ(Random::Range(5, 5), 5);
    RandomSource a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
}

// --- Scenes -------------------------------------------------------------------------------------

struct Survivor : Component {
    void Awake() override { DontDestroyOnLoad(gameObject()); }
};

TEST_F(ObjectModelTest, AsyncSceneLoadSpansFramesAndKeepsSurvivors) {
    engine.scenes().RegisterScene("first", [](Engine& e) {
        e.CreateGameObject("manager").AddComponent<Survivor>();
        e.CreateGameObject("floor");
    });
    engine.scenes().RegisterScene("second", [](Engine& e) { e.CreateGameObject("corridor"); });
    ASSERT_TRUE(engine.scenes().LoadScene("first"));
    Ref<GameObject> floor = engine.Find("floor");
    Ref<GameObject> manager = engine.Find("manager");

    bool completed = false;
    auto op = engine.scenes().LoadSceneAsync("second", [&] { completed = true; });
    engine.Step();
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(floor);
    engine.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(engine.scenes().activeScene().name, "second");
    EXPECT_TRUE(floor == nullptr);
    EXPECT_TRUE(manager);
    EXPECT_NE(engine.Find("corridor"), nullptr);
}

TEST_F(ObjectModelTest, BrokenOrUnknownSceneIsReportedAndLeavesNothingHalfBuilt) {
    engine.log.echoToStderr = false;
    engine.scenes().RegisterScene("broken", [](Engine& e) {
        e.CreateGameObject("half").AddComponent<Marker>();
        throw std::runtime_error("objects/3: unknown type \"Lamp\"");
    });
    EXPECT_FALSE(engine.scenes().LoadScene("broken"));
    EXPECT_EQ(engine.Find("half"), nullptr);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.exitCode(), 1);
    EXPECT_NE(engine.quitReason().find("unknown type"), std::string::npos);

    Engine other;
    other.log.echoToStderr = false;
    std::string reported;
    other.scenes().onLoadError = [&](const std::string& e) { reported = e; };
    auto op = other.scenes().LoadSceneAsync("nowhere");
    EXPECT_TRUE(op->failed());
    EXPECT_NE(reported.find("nowhere"), std::string::npos);
}

}  // namespace
}  // namespace nw
