// The shipped content folder: it checks clean, and the playground scene loads and runs.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "tests/support/AllTypes.h"
#include "tools/levelviewer/SandboxCrate.h"
#include "tools/levelviewer/SandboxFlicker.h"
#include "tools/levelviewer/SandboxSpawner.h"
#include "tools/levelviewer/SandboxSpinner.h"

namespace nw::levelviewer {
namespace {

// Each problem CheckContent returns becomes its own failure, so one run lists them all instead of
// stopping at the first.
TEST(ShippedContent, ChecksWithoutErrors) {
    test::RegisterAllTypes();
    for (const content::ContentError& e : content::CheckContent(NIGHTWARD_CONTENT_DIR))
        ADD_FAILURE() << e.what();
}

TEST(ShippedContent, TheProgramsRegistrationsRepeatHarmlesslyOnceFrozen) {
    // The registry is held by reference, so the second count below is read from the same object
    // after the repeated registration, not from a copy.
    content::TypeRegistry& types = test::RegisterAllTypes();
    ASSERT_TRUE(types.frozen());
    const std::size_t count = types.ComponentNames().size();
    // Every module's registration runs again (tests and tools call them from many places).
    EXPECT_NO_THROW(test::RegisterAllTypes());
    EXPECT_EQ(types.ComponentNames().size(), count);
    // A type local to this test cannot have been registered elsewhere, so the throw comes from
    // adding something new to a frozen registry, not from a repeated name.
    struct LateComer : Component {};
    EXPECT_THROW(types.Component<LateComer>("LateComer"), std::logic_error);
}

struct SandboxTest : ::testing::Test {
    // Members are built before this body runs, and in the order declared: the engine first, then
    // the library that takes it. Swapping the two would hand the library an engine not yet
    // constructed.
    SandboxTest() { library.RegisterScenes(); }
    Engine engine;
    content::ContentLibrary library{engine, NIGHTWARD_CONTENT_DIR, test::RegisterAllTypes()};
};

TEST_F(SandboxTest, LoadsAndRunsSixtyFrames) {
    ASSERT_TRUE(engine.scenes().LoadScene("playground"));
    // Sixty frames stand for one second here. The spinner turns 45 / 60 = 0.75 degrees a frame, so
    // the tolerance of 1 degree below allows for one frame more or less.
    engine.RunFrames(60);
    EXPECT_FALSE(engine.quitRequested()) << engine.quitReason();

    GameObject* spinner = engine.Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    EXPECT_NEAR(spinner->transform().localEulerAngles().y, 45.0f, 1.0f) << "45 degrees a second for a second";

    // The spawner's three crates, each with its lid opened through a named operation.
    auto* row = engine.Find("CrateRow")->GetComponent<SandboxSpawner>();
    // The counter and the child count are checked separately: spawned copies must also hang under
    // the row, which the GetChild loop relies on.
    ASSERT_EQ(row->spawned(), 3);
    ASSERT_EQ(row->transform().childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        GameObject& crate = row->transform().GetChild(i)->gameObject();
        auto* c = crate.GetComponent<SandboxCrate>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isOpen());
        // A lid reference still pointing into the template or at a sibling would pass the isOpen
        // check, so the target itself is compared.
        EXPECT_EQ(c->lid.Get(), crate.transform().Find("Hinge")) << "each copy turns its own lid";
        // The copies stand 1.5 apart in spawn order: x is 0, 1.5 and 3.
        EXPECT_NEAR(crate.transform().localPosition().x, 1.5f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_FLOAT_EQ(engine.Find("HeavyCrate")->GetComponent<SandboxCrate>()->weight, 40);

    // Two lamps from one template, each flickering its own bulb.
    for (const char* name : {"LampA", "LampB"}) {
        GameObject* lamp = engine.Find(name);
        ASSERT_NE(lamp, nullptr) << name;
        auto* flicker = lamp->GetComponent<SandboxFlicker>();
        // With both lamps built from one template, a shared bulb reference would show up here as a
        // mismatch for at least one of them.
        EXPECT_EQ(flicker->lamp.Get(), &lamp->transform().Find("Bulb")->gameObject()) << name;
        EXPECT_GT(flicker->switches(), 0) << name << " switched its bulb within a second";
    }
    EXPECT_FLOAT_EQ(engine.Find("LampB")->GetComponent<SandboxFlicker>()->maxInterval, 0.8f);
}

TEST_F(SandboxTest, SpawnIsCallableByName) {
    ASSERT_TRUE(engine.scenes().LoadScene("playground"));
    // This one step must be enough for the row to place its own three crates; the named call then
    // adds one, which gives the 4 expected below.
    engine.Step();
    GameObject* row = engine.Find("CrateRow");
    ASSERT_TRUE(content::Invoke(*row, "SandboxSpawner.Spawn"));
    EXPECT_EQ(row->GetComponent<SandboxSpawner>()->spawned(), 4);
}

}  // namespace
}  // namespace nw::levelviewer
