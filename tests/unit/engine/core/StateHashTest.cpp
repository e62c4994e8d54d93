#include "engine/core/StateHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace nw {
namespace {

// A small world: a parent with a child, a second root, a few frames run.
std::uint64_t HashOf(const std::function<void(Engine&, GameObject& parent, GameObject& child)>& change = {}) {
    EngineOptions options;
    options.seed = 42;
    Engine engine(options);
    engine.log.echoToStderr = false;
    GameObject& parent = engine.CreateGameObject("Parent");
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = engine.CreateGameObject("Child", &parent.transform());
    child.transform().SetLocalPosition({0, 0.5f, 0});
    engine.CreateGameObject("Other").SetActive(false);
    engine.RunFrames(3);
    if (change) change(engine, parent, child);
    return StateHash(engine);
}

TEST(StateHash, IsTheSameForTheSameStateAndFormatsAsSixteenDigits) {
    EXPECT_EQ(HashOf(), HashOf());
    const std::string shown = FormatStateHash(HashOf());
    EXPECT_EQ(shown.size(), 16u);
    EXPECT_EQ(shown.find_first_not_of("0123456789abcdef"), std::string::npos) << shown;
    EXPECT_EQ(FormatStateHash(0x1f), "000000000000001f");
}

TEST(StateHash, EveryPartOfTheStateChangesIt) {
    struct Case {
        const char* what;
        std::function<void(Engine&, GameObject&, GameObject&)> change;
    };
    const std::vector<Case> cases = {
        {"one more frame", [](Engine& e, GameObject&, GameObject&) { e.Step(); }},
        {"a draw from the random source", [](Engine& e, GameObject&, GameObject&) { e.random.NextU32(); }},
        {"a parent moved by the least step, which moves its child",
         [](Engine&, GameObject& p, GameObject&) {
             const Vector3 at = p.transform().localPosition();
             p.transform().SetLocalPosition({std::nextafter(at.x, 2.f), at.y, at.z});
         }},
        {"a child turned",
         [](Engine&, GameObject&, GameObject& c) {
             c.transform().Rotate({0, 1, 0});
         }},
        {"a child scaled",
         [](Engine&, GameObject&, GameObject& c) {
             c.transform().SetLocalScale({1, 1, 2});
         }},
        {"a child deactivated", [](Engine&, GameObject&, GameObject& c) { c.SetActive(false); }},
        {"a child renamed", [](Engine&, GameObject&, GameObject& c) { c.SetName("Child2"); }},
        {"one more object", [](Engine& e, GameObject&, GameObject&) { e.CreateGameObject("Extra"); }},
    };
    const std::uint64_t base = HashOf();
    for (const Case& c : cases) EXPECT_NE(HashOf(c.change), base) << c.what;

    const auto step = [](Engine& e, GameObject&, GameObject&) { e.Step(); };
    const auto destroyAndStep = [](Engine& e, GameObject&, GameObject& c) {
        e.Destroy(&c);
        e.Step();
    };
    EXPECT_NE(HashOf(destroyAndStep), HashOf(step)) << "an object destroyed";
}

}  // namespace
}  // namespace nw
