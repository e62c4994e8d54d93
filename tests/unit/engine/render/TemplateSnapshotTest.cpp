#include "engine/render/TemplateSnapshot.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"

namespace nw {
namespace {

GameObject& Block(Engine& engine, Transform* parent, const char* name) {
    GameObject& go = engine.CreateGameObject(name, parent);
    go.AddComponent<MeshRenderer>().SetPrimitive(PrimitiveMesh::Box);
    return go;
}

// Headless, the null backend draws nothing: the picture is the shot's background, at its size, and
// only the template's own renderer was handed over (not the scene's box at the origin). The shot's
// objects leave every view at once and are gone when the frame ends.
TEST(TemplateSnapshotTest, TheNullBackendGivesAPlainPictureOfTheTemplateAlone) {
    Engine engine;
    auto* backend = new NullRenderBackend();
    RenderService::Of(engine).SetBackend(std::unique_ptr<RenderBackend>(backend));
    Block(engine, nullptr, "Scene box");
    engine.Step();
    const std::size_t objects = engine.objectCount();

    FunctionTemplate figure(
        "figure", [](Engine& e, Transform* parent) -> GameObject& { return Block(e, parent, "Figure"); });
    TemplateShot shot;
    shot.width = 120;
    shot.height = 0;  // sizes below 1 become 1
    shot.background = {0.2f, 0.4f, 0.6f, 1};
    const int views = backend->viewsRendered(), draws = backend->drawsSubmitted();
    const Image picture = RenderTemplateToImage(engine, figure, shot);

    EXPECT_EQ(picture.width(), 120);
    EXPECT_EQ(picture.height(), 1);
    EXPECT_EQ(picture.At(60, 0), ToRgba8(shot.background));
    EXPECT_EQ(backend->viewsRendered(), views + 1);
    EXPECT_EQ(backend->drawsSubmitted(), draws + 1) << "the figure, not the scene's box";
    EXPECT_EQ(engine.Find("Figure"), nullptr) << "out of every view at once";
    engine.Step();
    EXPECT_EQ(engine.objectCount(), objects) << "the shot's objects are destroyed";
}

}  // namespace
}  // namespace nw
