/*
 * Builds a camera's view and projection from its transform and fields, and converts points between
 * world, viewport and screen with them. The matrices are worked out anew on every call, so a
 * changed field counts at once. Screen conversions pass through the viewport, where the rect's
 * offset and size are applied. Enabling a camera adds it to the render service, whose list main()
 * searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"

namespace nw {

Vector2 Camera::targetTextureSize() const {
    return targetTexture_ ? Vector2(targetTexture_->width(), targetTexture_->height()) : Vector2(0, 0);
}

// Sizes are rounded first, so 0.4 becomes 0 and drops the texture. An existing texture is resized
// in place, which everyone sharing it will see.
void Camera::SetTargetTextureSize(const Vector2& size) {
    const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    if (w <= 0 || h <= 0) {
        targetTexture_.reset();
    } else if (targetTexture_) {
        targetTexture_->Resize(w, h);
    } else {
        targetTexture_ = std::make_shared<RenderTexture>(w, h);
    }
}

// The target texture wins over the screen; 1280 by 720 stands in when serial() is 0 or no render
// service is found.
Vector2 Camera::TargetSize() const {
    if (targetTexture_) return {targetTexture_->width(), targetTexture_->height()};
    if (serial() != 0)
        if (const RenderService* service = RenderService::Find(engine()))
            return {service->screenWidth(), service->screenHeight()};
    return {1280, 720};
}

// At least 1 pixel, because aspect() and ScreenToViewport divide by these sizes.
int Camera::pixelWidth() const {
    return std::max(1, static_cast<int>(std::lround(TargetSize().x * std::clamp(rect.width, 0.0f, 1.0f))));
}

int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(TargetSize().y * std::clamp(rect.height, 0.0f, 1.0f))));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Undoes the position first, then the rotation. The transform's scale is left out, so it does
    // not distort the view.
    return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(Matrix4(1), -t.position());
}

Matrix4 Camera::projectionMatrix() const {
    const float nearPlane = std::max(1e-4f, nearClipPlane);
    // Keeps the far plane beyond the near one, as the projection divides by their difference: near
    // 0.1 with far 0.05 gives far 0.1001.
    const float farPlane = std::max(nearPlane * 1.001f, farClipPlane);
    const float a = aspect();
    if (orthographic) {
        const float h = std::max(1e-4f, orthographicSize);
        return glm::orthoLH_NO(-h * a, h * a, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), a, nearPlane,
                                 farPlane);
}

Vector3 Camera::ScreenToViewport(const Vector3& screen) const {
    const Vector2 size = TargetSize();
    // With rect x and width both 0.5 on a 1280 pixel target, screen x 960 becomes (960 - 640) /
    // 640 = 0.5.
    const float x0 = rect.x * size.x, y0 = rect.y * size.y;
    return {(screen.x - x0) / static_cast<float>(pixelWidth()),
            (screen.y - y0) / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreen(const Vector3& viewport) const {
    const Vector2 size = TargetSize();
    return {rect.x * size.x + viewport.x * static_cast<float>(pixelWidth()),
            rect.y * size.y + viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    const Matrix4 inverse = glm::inverse(viewProjectionMatrix());
    const Vector2 ndc = Vector2(viewportPoint) * 2.0f - 1.0f;
    // Takes the point back from both ends of OpenGL's -1 to 1 depth range, which serves
    // perspective and orthographic views alike. The divide by w is needed after an inverse
    // perspective.
    Vector4 nearPoint = inverse * Vector4(ndc, -1, 1);
    Vector4 farPoint = inverse * Vector4(ndc, 1, 1);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const Vector3 direction = Vector3(farPoint) - Vector3(nearPoint);
    const float length = glm::length(direction);
    return {Vector3(nearPoint), length > 0 ? direction / length : transform().forward()};
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    return ViewportPointToRay(ScreenToViewport(screenPoint));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    const Vector4 clip = viewProjectionMatrix() * Vector4(worldPoint, 1);
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vector2 ndc = Vector2(clip) / w;
    const float along = glm::dot(worldPoint - transform().position(), transform().forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, along};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    return ViewportToScreen(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    const Ray ray = ScreenPointToRay(screenPoint);
    const Vector3 forward = transform().forward();
    // The ray starts on the near plane, so that distance is taken off: z 5 with near 0.1 moves 4.9
    // ahead.
    if (orthographic) return ray.origin + forward * (screenPoint.z - std::max(1e-4f, nearClipPlane));
    const float along = glm::dot(ray.direction, forward);
    const Vector3 eye = transform().position();
    // z is measured along forward, not along the slanted ray: at z 3 and a cosine of 0.6 the point
    // lies 5 along the ray.
    return eye + ray.direction * (along > 1e-6f ? screenPoint.z / along : 0.0f);
}

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    const RenderService* service = engine ? RenderService::Find(*engine) : nullptr;
    if (!service) return nullptr;
    // The tag is tried on the whole list first, so a tagged camera wins even if it draws into a
    // texture.
    for (Camera* camera : service->cameras())
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    for (Camera* camera : service->cameras())
        if (!camera->targetTexture()) return camera;
    return nullptr;
}

void Camera::OnEnable() { RenderService::Of(engine()).Add(*this); }

void Camera::OnDisable() {
    if (RenderService* service = RenderService::Find(engine())) service->Remove(*this);
}

}  // namespace nw
