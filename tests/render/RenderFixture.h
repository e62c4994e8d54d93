#pragma once
// Render tests draw through a real OpenGL context: SDL's offscreen driver (scripts/test sets
// SDL_VIDEODRIVER=offscreen) or an X display. Without one they skip, saying why.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/window/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"

namespace nw::test {

// Each test suite has a window of its own size (SDL's offscreen surfaces keep the size they were
// made with).
template <int Width, int Height>
class GlRenderTestOf : public ::testing::Test {
protected:
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;

    static void SetUpTestSuite() {
        platform::WindowOptions options;
        options.title = "Nightward render test";
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.hidden = true;
        window_ = platform::Window::Open(options, &error_);
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no OpenGL context, render test skipped: " << error_;
        engine = std::make_unique<Engine>();
        window_->AttachRenderer(*engine);
        render = &RenderService::Of(*engine);
        render->SetScreenSize(kWidth, kHeight);
    }
    void TearDown() override { engine.reset(); }

    // Runs frames (components start in the first) and reads the last one back.
    Image Frame(int frames = 2) {
        for (int i = 0; i < frames; ++i) engine->RunFrame(1.0 / 60.0);
        return render->CaptureScreen();
    }

    Camera& AddCamera(const Vector3& position = {0, 0, 0}, const Vector3& euler = {0, 0, 0}) {
        GameObject& go = engine->CreateGameObject("Camera");
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        Camera& camera = go.AddComponent<Camera>();
        camera.backgroundColor = Color::Black();
        return camera;
    }

    MeshRenderer& AddBox(const Vector3& position, const Vector3& scale, const Color& color,
                         const char* shader = "Standard", PrimitiveMesh mesh = PrimitiveMesh::Box) {
        GameObject& go = engine->CreateGameObject("Box");
        go.transform().SetPosition(position);
        go.transform().SetLocalScale(scale);
        MeshRenderer& r = go.AddComponent<MeshRenderer>();
        r.SetPrimitive(mesh);
        r.SetColor(color);
        r.SetShader(shader);
        return r;
    }

    Light& AddSpot(const Vector3& position, const Vector3& euler, float intensity, float angle = 40) {
        GameObject& go = engine->CreateGameObject("Spot");
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        Light& light = go.AddComponent<Light>();
        light.type = LightType::Spot;
        light.intensity = intensity;
        light.range = 30;
        light.spotAngle = angle;
        light.innerSpotAngle = angle * 0.4f;
        return light;
    }

    // A closed grey room 8 m wide and high around the origin, 12 m deep, lit by nothing.
    void AddRoom() {
        const Color grey{0.6f, 0.6f, 0.6f, 1};
        AddBox({0, 0, 8}, {8, 8, 0.2f}, grey);    // far wall
        AddBox({0, 0, -4}, {8, 8, 0.2f}, grey);   // wall behind
        AddBox({-4, 0, 2}, {0.2f, 8, 12}, grey);  // left
        AddBox({4, 0, 2}, {0.2f, 8, 12}, grey);   // right
        AddBox({0, -4, 2}, {8, 0.2f, 12}, grey);  // floor
        AddBox({0, 4, 2}, {8, 0.2f, 12}, grey);   // ceiling
    }

    std::unique_ptr<Engine> engine;
    RenderService* render = nullptr;

    static inline std::unique_ptr<platform::Window> window_;
    static inline std::string error_;
};

using GlRenderTest = GlRenderTestOf<192, 108>;

}  // namespace nw::test
