#include "engine/render/TemplateSnapshot.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderService.h"

namespace nw {
namespace {
// Far below any level, and drawn with a short far plane, so the shot sees only its own template.
constexpr Vector3 kStage{0, -5000, 0};
constexpr float kFarPlane = 20;
}  // namespace

Image RenderTemplateToImage(Engine& engine, const ObjectTemplate& tmpl, const TemplateShot& shot) {
    const int width = std::max(1, shot.width), height = std::max(1, shot.height);
    RenderService& render = RenderService::Of(engine);

    GameObject& stage = engine.CreateGameObject("Template Shot");
    stage.transform().SetPosition(kStage);
    engine.Instantiate(tmpl, &stage.transform());

    GameObject& eye = engine.CreateGameObject("Template Shot Camera", &stage.transform());
    eye.transform().SetLocalPosition(shot.eye);
    eye.transform().LookAt(kStage + shot.target);
    auto& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = shot.fieldOfView;
    camera.farClipPlane = kFarPlane;
    camera.backgroundColor = shot.background;
    camera.renderPostProcessing = false;
    camera.SetTargetTextureSize({static_cast<float>(width), static_cast<float>(height)});

    GameObject& lamp = engine.CreateGameObject("Template Shot Lamp", &stage.transform());
    lamp.transform().SetLocalPosition(shot.eye + shot.lightOffset);
    auto& light = lamp.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = shot.lightColor;
    light.intensity = shot.lightIntensity;
    light.range = shot.lightRange;

    Image picture = render.RenderCameraNow(camera);
    if (!render.drawsPixels()) picture = Image(width, height, ToRgba8(shot.background));

    // Out of every view at once; the objects themselves go at the end of the frame.
    stage.SetActive(false);
    engine.Destroy(&stage);
    return picture;
}

}  // namespace nw
