#include "game/player/CameraShakeManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"

namespace nw::game {
namespace {

// The local yaw in degrees, from -180 to 180.
float SignedYaw(const Transform& t) {
    const float y = t.localEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

// A camera rig whose shaker rests a little forward of its parent, and the manager shaking it.
struct CameraShakeManagerTest : ::testing::Test {
    static constexpr Vector3 kRest{0, 0, 0.15f};

    Engine engine;
    GameObject& rig = engine.CreateGameObject("CameraRig");
    GameObject& shakerObject = engine.CreateGameObject("CameraShaker", &rig.transform());
    Transform& shaker = shakerObject.transform();
    CameraShakeManager& manager =
        engine.CreateGameObject("CameraShakeManager").AddComponent<CameraShakeManager>();

    CameraShakeManagerTest() {
        shaker.SetLocalPosition(kRest);
        manager.cameraShaker = shaker;
        engine.Step();  // the manager's first frame records the rest position
    }
    // Frames until the shaker is back at rest, at most `limit`; every frame in between is checked.
    template <class Check>
    int FramesUntilRest(int limit, Check&& check) {
        for (int frame = 1; frame <= limit; ++frame) {
            if (shaker.localPosition() == kRest) return frame - 1;
            check(shaker);
            engine.Step();
        }
        return limit;
    }
};

TEST_F(CameraShakeManagerTest, AHitJoltsWithinItsMagnitudeForItsDurationAndEndsExactlyAtRest) {
    EXPECT_EQ(manager.originalPosition, kRest);
    manager.StartShake(0.25f, 0.1f);  // what a hit asks for
    bool moved = false;
    const int frames = FramesUntilRest(60, [&](const Transform& t) {
        const Vector3 p = t.localPosition();
        EXPECT_LE(std::fabs(p.x), 0.1f);
        EXPECT_LE(std::fabs(p.y), 0.1f);
        EXPECT_EQ(p.z, kRest.z) << "depth is never shaken";
        moved = moved || p.x != 0 || p.y != 0;
    });
    EXPECT_TRUE(moved);
    // 0.25 s at 60 frames a second: 15 frames of shaking.
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 16);
    EXPECT_EQ(shaker.localPosition(), kRest);
    engine.RunFrames(5);
    EXPECT_EQ(shaker.localPosition(), kRest) << "nothing writes the shaker once the shake is over";
}

TEST_F(CameraShakeManagerTest, TheSidewaysShakeKeepsItsHeightAndOverlappingShakesRestAfterTheLongest) {
    manager.StartHorizontalShake(0.1f, 0.2f);
    manager.StartShake(0.5f, 0.05f);
    engine.Step();
    engine.RunFrames(10);  // the sideways shake is over and has put the shaker back once
    EXPECT_NE(shaker.localPosition(), kRest) << "the longer shake is still writing";
    const int frames =
        FramesUntilRest(60, [](const Transform& t) { EXPECT_LE(std::fabs(t.localPosition().x), 0.05f); });
    EXPECT_LT(frames, 60);
    EXPECT_EQ(shaker.localPosition(), kRest);

    manager.StartHorizontalShake(0.2f, 0.2f);
    FramesUntilRest(60, [](const Transform& t) {
        EXPECT_EQ(t.localPosition().y, 0);
        EXPECT_LE(std::fabs(t.localPosition().x), 0.2f);
    });
}

TEST_F(CameraShakeManagerTest, ASwayTurnsOneWayThenTheOtherAndLeavesTheShakerAsItWas) {
    const Quaternion start = math::Euler(0, 10, 0);
    shaker.SetLocalRotation(start);
    manager.StartStruggle(1.0f, 5, 15);
    int firstHalf = 0, secondHalf = 0;
    for (int frame = 0; frame < 58; ++frame) {
        const float yaw = SignedYaw(shaker);
        if (frame < 28) {
            EXPECT_GE(yaw, -15.01f);
            EXPECT_LE(yaw, -4.99f);
            ++firstHalf;
        } else if (frame > 32) {
            EXPECT_GE(yaw, 4.99f);
            EXPECT_LE(yaw, 15.01f);
            ++secondHalf;
        }
        engine.Step();
    }
    engine.RunFrames(5);
    EXPECT_EQ(shaker.localPosition(), kRest);
    EXPECT_LT(math::Angle(shaker.localRotation(), start), 1e-3f);
    EXPECT_GT(firstHalf, 0);
    EXPECT_GT(secondHalf, 0);
}

TEST_F(CameraShakeManagerTest, DeactivatingTheManagerMidShakeLeavesTheShakerAtRest) {
    manager.StartShake(5, 0.3f);
    engine.RunFrames(3);
    manager.gameObject().SetActive(false);
    EXPECT_EQ(shaker.localPosition(), kRest);
    manager.cameraShaker = nullptr;
    manager.gameObject().SetActive(true);
    manager.StartShake(0.1f, 0.3f);  // a shaker that is gone is simply not shaken
    engine.RunFrames(10);
}

}  // namespace
}  // namespace nw::game
