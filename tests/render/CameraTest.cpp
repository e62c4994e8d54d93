// Cameras: projection and screen points (no drawing needed), several cameras on one screen, culling,
// and rendering into a texture.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/PostProcessVolume.h"
#include "tests/render/RenderFixture.h"

namespace nw::test {
namespace {

// The null backend: everything is worked out, nothing is drawn.
class CameraMathTest : public ::testing::Test {
protected:
    CameraMathTest() { RenderService::Of(engine).SetScreenSize(1280, 720); }
    Camera& AddCamera(const Vector3& position, const Vector3& euler) {
        GameObject& go = engine.CreateGameObject("Camera");
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }
    Engine engine;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraMathTest, ScreenPointsBecomeRaysIntoTheScene) {
    Camera& camera = AddCamera({1, 2, 3}, {0, 90, 0});  // looking along +X
    camera.fieldOfView = 90;
    const Ray centre = camera.ScreenPointToRay(Vector2(640, 360));
    ExpectNear(centre.direction, {1, 0, 0});
    ExpectNear(centre.origin, Vector3(1, 2, 3) + Vector3(camera.nearClipPlane, 0, 0));
    // The right edge of the screen is to the camera's right (world -Z when facing +X), the top is up.
    const Ray right = camera.ScreenPointToRay(Vector2(1280, 360));
    EXPECT_LT(right.direction.z, -0.5f);
    const Ray top = camera.ScreenPointToRay(Vector2(640, 720));
    EXPECT_NEAR(glm::degrees(std::asin(top.direction.y)), 45, 0.05f) << "half the vertical field of view";
    EXPECT_NEAR(glm::length(top.direction), 1, 1e-5f);
}

TEST_F(CameraMathTest, WorldAndScreenPointsRoundTrip) {
    Camera& camera = AddCamera({0, 1, -2}, {10, 20, 0});
    const Vector3 world(0.7f, 1.4f, 3.5f);
    const Vector3 screen = camera.WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0) << "in front";
    ExpectNear(camera.ScreenToWorldPoint(screen), world, 2e-3f);
    const Vector3 behind = camera.WorldToScreenPoint({0, 1, -10});
    EXPECT_LT(behind.z, 0);
    // A straight-ahead point lands in the middle of the viewport.
    const Vector3 ahead = camera.transform().position() + camera.transform().forward() * 5.0f;
    ExpectNear(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, 5}, 1e-3f);
}

TEST_F(CameraMathTest, ViewportRectTargetTextureAndOrthographic) {
    Camera& camera = AddCamera({0, 10, 0}, {90, 0, 0});  // looking straight down, like the map camera
    camera.rect = {0.5f, 0, 0.5f, 0.5f};
    EXPECT_EQ(camera.pixelWidth(), 640);
    EXPECT_EQ(camera.pixelHeight(), 360);
    ExpectNear(camera.ScreenPointToRay(Vector2(960, 180)).direction, {0, -1, 0});
    camera.SetTargetTextureSize({256, 128});
    ASSERT_TRUE(camera.targetTexture());
    EXPECT_EQ(camera.pixelWidth(), 128) << "half of the texture's width";
    camera.rect = {};
    camera.orthographic = true;
    camera.orthographicSize = 4;
    // An orthographic view's rays are parallel; their origins spread over the view.
    const Ray corner = camera.ViewportPointToRay(Vector3(1, 1, 0));
    ExpectNear(corner.direction, {0, -1, 0});
    EXPECT_NEAR(corner.origin.x, 8, 1e-3f) << "half the height times the aspect";
    EXPECT_NEAR(corner.origin.z, 4, 1e-3f) << "up in the picture is world +Z seen from above";
    camera.SetTargetTextureSize({0, 0});
    EXPECT_FALSE(camera.targetTexture());
}

TEST_F(CameraMathTest, MainCameraIsTheTaggedOneElseTheFirstDrawingToTheScreen) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& map = AddCamera({0, 10, 0}, {90, 0, 0});
    map.SetTargetTextureSize({64, 64});
    EXPECT_EQ(Camera::main(), nullptr) << "a camera drawing into a texture is not the main one";
    Camera& first = AddCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), &first);
    Camera& tagged = AddCamera({0, 0, 0}, {0, 0, 0});
    tagged.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
}

TEST_F(CameraMathTest, CullingByFrustumAndLayerMaskWithTheNullBackend) {
    Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});
    const auto box = [&](Vector3 p, int layer) {
        GameObject& go = engine.CreateGameObject("Box");
        go.transform().SetPosition(p);
        go.SetLayer(layer);
        go.AddComponent<MeshRenderer>().SetPrimitive(PrimitiveMesh::Box);
    };
    box({0, 0, 5}, 0);
    box({0, 0, -5}, 0);   // behind
    box({30, 0, 5}, 0);   // far off to the side
    box({0, 0, 500}, 0);  // past the far plane
    box({0, 0, 6}, 8);
    engine.RunFrame(1.0 / 60);
    const RenderStats& stats = RenderService::Of(engine).lastFrameStats();
    EXPECT_EQ(stats.views, 1);
    EXPECT_EQ(stats.draws, 2);
    EXPECT_EQ(stats.culled, 3);
    camera.cullingMask = ~(1u << 8);
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(RenderService::Of(engine).lastFrameStats().draws, 1);
    // The null backend still answers read-backs with a black screen of the right size.
    const Image screen = RenderService::Of(engine).CaptureScreen();
    EXPECT_EQ(screen.width(), 1280);
    EXPECT_EQ(screen.height(), 720);
    EXPECT_FALSE(RenderService::Of(engine).drawsPixels());
}

// -------------------------------------------------------------------------------------------------
// Drawing

using RenderCameraTest = GlRenderTest;

TEST_F(RenderCameraTest, ACameraRendersIntoItsTargetTextureBeforeTheScreen) {
    Camera& screen = AddCamera();
    screen.depth = -5;
    Camera& map = AddCamera({0, 10, 0}, {90, 0, 0});
    map.depth = 10;  // texture cameras go first whatever their depth
    map.SetTargetTextureSize({64, 32});
    map.backgroundColor = {0, 0, 0.5f, 1};
    AddBox({0, 0, 0}, {3, 0.2f, 3}, {1, 0.2f, 0.2f, 1}, "Unlit");  // under the map camera only
    const Image picture = Frame();
    EXPECT_LT(picture.MeanBrightness(), 2) << "the screen camera sees nothing";
    const Image texture = render->CaptureTexture(*map.targetTexture());
    ASSERT_EQ(texture.width(), 64);
    ASSERT_EQ(texture.height(), 32);
    const Rgba8 middle = texture.At(32, 16);
    EXPECT_GT(middle.r, 180);
    EXPECT_LT(middle.g, 90);
    EXPECT_GT(texture.At(1, 1).b, 60) << "the map camera's background";
    EXPECT_NE(map.targetTexture()->nativeTexture(), 0u) << "for the interface to show";
}

TEST_F(RenderCameraTest, AnOverlayCameraDrawsOnTopAndStaysSharpOverABlurredView) {
    // Full resolution: at a reduced render scale this small picture blurs by under a pixel.
    render->SetQualityLevel(2);
    AddCamera().cullingMask = ~(1u << 5);
    AddBox({-5, 0, 6}, {10, 10, 0.1f}, {1, 1, 1, 1}, "Unlit");
    AddBox({5, 0, 6}, {10, 10, 0.1f}, {0, 0, 0, 1}, "Unlit");
    PostProcessVolume& volume = engine->CreateGameObject("Volume").AddComponent<PostProcessVolume>();
    volume.profile.depthOfField = DepthOfField{};
    volume.TryGetDepthOfField()->focusDistance = 10;
    volume.TryGetDepthOfField()->focalLength = 300;
    // The inspected object, on a layer only the overlay camera draws.
    Camera& inspect = AddCamera({0, 0, 0});
    inspect.clearFlags = CameraClearFlags::Depth;
    inspect.depth = 1;
    inspect.cullingMask = 1u << 5;
    MeshRenderer& object = AddBox({0, 0, 2}, {0.5f, 0.5f, 0.5f}, {0, 1, 0, 1}, "Unlit");
    object.gameObject().SetLayer(5);
    const Image image = Frame();
    const Rgba8 centre = image.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.g, 200);
    EXPECT_LT(centre.r, 60) << "drawn over the wall behind";
    // Its edge is sharp: within two pixels of the border the colour is either the object's or not.
    int soft = 0;
    for (int x = kWidth / 2; x < kWidth; ++x) {
        const int g = image.At(x, kHeight / 2).g;
        const int r = image.At(x, kHeight / 2).r;
        if (g > 60 && g < 200 && g > r + 30) ++soft;
    }
    EXPECT_LE(soft, 2);
    int blurred = 0;  // the white and black halves of the wall, above the object
    for (int x = 0; x < kWidth; ++x) {
        const int v = image.At(x, 10).g;
        if (v > 30 && v < 200) ++blurred;
    }
    EXPECT_GE(blurred, 4);
    EXPECT_EQ(render->lastFrameStats().views, 2);
}

}  // namespace
}  // namespace nw::test
