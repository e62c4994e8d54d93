#pragma once
// A camera: what the scene looks like from its transform (+Z forward, +Y up, +X to the right of
// the picture). Every enabled camera renders each frame, lowest depth first; a camera with a target
// texture renders into it (before the screen cameras), the others into their rect of the screen.
//
// Screen points are in pixels of the camera's target with (0, 0) at the bottom left; viewport points
// run 0..1 across the camera's rect.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"
#include "engine/render/RenderTexture.h"

namespace nw {

// Skybox clears like SolidColor: the hospital has no sky.
NW_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

// A part of the target, in shares of its width and height from the bottom left.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    friend bool operator==(const ViewportRect&, const ViewportRect&) = default;
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 200;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in metres
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.004f, 0.004f, 0.006f, 1};
    std::uint32_t cullingMask = 0xffffffffu;  // a bit per layer
    bool renderPostProcessing = true;
    ViewportRect rect;

    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }
    // Content: a size above 0 gives the camera a target texture of its own of that size.
    Vector2 targetTextureSize() const;
    void SetTargetTextureSize(const Vector2& size);

    // The size of what the camera draws: its rect of the target texture or of the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // From the near plane through the point, away from the camera (unit direction).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ScreenPointToRay(const Vector2& screenPoint) const {
        return ScreenPointToRay(Vector3(screenPoint, 0));
    }
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    // x, y in screen pixels; z is the distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    // The world point at screen (x, y) and z metres in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;

    // The enabled camera tagged "MainCamera", else the first enabled camera drawing to the screen, of
    // the current engine; none when there is no such camera.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Screen size the camera's rect applies to.
    Vector2 TargetSize() const;
    Vector3 ViewportToScreen(const Vector3& viewport) const;
    Vector3 ScreenToViewport(const Vector3& screen) const;

    std::shared_ptr<RenderTexture> targetTexture_;
};

}  // namespace nw
