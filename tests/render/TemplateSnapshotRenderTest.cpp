// A template drawn off screen by OpenGL: the figure stands lit in the middle of the picture, over the
// shot's background, and the window's own picture is left alone.
#include <gtest/gtest.h>

#include "engine/render/TemplateSnapshot.h"
#include "tests/render/RenderFixture.h"

namespace nw::test {
namespace {

using TemplateSnapshotRender = GlRenderTestOf<320, 240>;

TEST_F(TemplateSnapshotRender, TheFigureIsDrawnLitInTheMiddleOverTheBackground) {
    AddCamera({0, 1, -5});
    AddBox({0, 1, 0}, {1, 1, 1}, Color::White(), "UI");
    const float sceneBefore = Frame().MeanBrightness();

    FunctionTemplate figure("figure", [](Engine& e, Transform* parent) -> GameObject& {
        GameObject& go = e.CreateGameObject("Figure", parent);
        go.transform().SetLocalPosition({0, 1, 0});
        go.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetPrimitive(PrimitiveMesh::Box);
        r.SetColor({0.8f, 0.8f, 0.8f, 1});
        return go;
    });
    TemplateShot shot;
    shot.width = 64;
    shot.height = 96;
    shot.eye = {0, 1, 2};
    shot.target = {0, 1, 0};
    shot.background = {0, 0, 0.5f, 1};
    const Image picture = RenderTemplateToImage(*engine, figure, shot);
    ASSERT_EQ(picture.width(), 64);
    ASSERT_EQ(picture.height(), 96);
    EXPECT_GT(picture.MeanBrightness(26, 42, 12, 12), 60) << "the lit box in the middle";
    const Rgba8 corner = picture.At(2, 2);
    EXPECT_LT(corner.r, 10);
    EXPECT_GT(corner.b, 90) << "the background at the corner";
    EXPECT_NEAR(Frame().MeanBrightness(), sceneBefore, 1) << "the window's picture is unchanged";
}

}  // namespace
}  // namespace nw::test
