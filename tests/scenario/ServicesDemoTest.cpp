// The services together in one headless scene: a door's obstacle holds an agent back until a
// timeline signal opens it, the door's animator plays its sounds, a trigger volume logs the walker.
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/tween/TweenService.h"
#include "tests/support/AllTypes.h"
#include "tools/levelviewer/SandboxDoor.h"
#include "tools/levelviewer/SandboxTriggerLogger.h"
#include "tools/levelviewer/SandboxWalker.h"

namespace nw::levelviewer {
namespace {

TEST(ServicesDemo, DoorHoldsTheWalkerUntilTheTimelineOpensIt) {
    test::RegisterAllTypes();
    Engine engine;
    engine.log.echoToStderr = false;
    engine.AddService<TweenService>(engine);
    engine.AddService<AudioService>(engine);
    engine.AddService<PreferencesStore>();
    ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>());
    content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR);
    library.RegisterScenes();
    ASSERT_TRUE(engine.scenes().LoadScene("services-demo"));

    auto* walker = engine.FindObjectOfType<SandboxWalker>();
    auto* door = engine.FindObjectOfType<SandboxDoor>();
    auto* sensor = engine.FindObjectOfType<SandboxTriggerLogger>();
    ASSERT_TRUE(walker && door && sensor);

    engine.RunFrames(110);  // just before the "Peek" signal at two seconds
    EXPECT_FALSE(door->isOpen());
    const float x = walker->transform().position().x;
    EXPECT_LT(x, -0.2f) << "the closed door blocks the doorway";
    EXPECT_GT(x, -1.5f) << "the walker waits at the door (it would be through by now)";
    EXPECT_EQ(sensor->entries(), 0);

    engine.RunFrames(790);
    EXPECT_TRUE(door->isOpen());
    EXPECT_GE(door->soundsPlayed(), 1) << "the swing's signals play the door's sounds";
    EXPECT_TRUE(walker->arrived());
    EXPECT_EQ(sensor->entries(), 1);
    EXPECT_FALSE(engine.quitRequested());
}

}  // namespace
}  // namespace nw::levelviewer
