#pragma once
// What the render service hands a backend each frame: one view per camera, already culled, with
// its draws, lights, shadow casters and post-processing resolved. Colours here are linear.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace nw {

struct MaterialParams {
    Vector3 baseColor{1, 1, 1};
    std::shared_ptr<const Texture> mainTexture;
    Vector4 mainTextureST{1, 1, 0, 0};
    float worldUV = 0;
    Vector3 emission{0, 0, 0};
    float glossiness = 0.2f;
    float dissolve = 0;
    Vector3 edgeColor{1, 0.4f, 0.1f};
    bool unlit = false;
    bool fog = true;
};

inline constexpr int kMaxLightsPerView = 32;
inline constexpr int kMaxLightsPerDraw = 8;

struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    Matrix4 model{1};
    glm::mat3 normalMatrix{1};
    bool mirrored = false;  // negative scale: the winding flips
    MaterialParams material;
    std::array<std::uint8_t, kMaxLightsPerDraw> lights{};  // indices into the view's lights, ascending
    int lightCount = 0;
    float distance = 0;  // from the camera, for front-to-back order
};

struct ShadowCaster {
    std::shared_ptr<const Mesh> mesh;
    Matrix4 model{1};
    bool mirrored = false;
};

struct LightItem {
    LightType type = LightType::Point;
    Vector3 position{0, 0, 0};
    Vector3 direction{0, 0, 1};
    Vector3 color{1, 1, 1};  // linear colour times intensity
    float range = 10;
    float cosOuter = 0;
    float cosInner = 1;
    bool shadowed = false;  // uses the view's shadow map
};

struct ShadowView {
    bool enabled = false;
    Matrix4 viewProjection{1};
    float fieldOfView = 60;  // degrees, of the light's square view
    int resolution = 1024;
    bool soft = false;
    float bias = 0.002f;
    float strength = 1;
    std::vector<ShadowCaster> casters;
};

struct PostSettings {
    bool vignette = false;
    float vignetteIntensity = 0;
    float vignetteSmoothness = 0.4f;
    Vector3 vignetteColor{0, 0, 0};
    bool vignetteRounded = false;
    Vector2 vignetteCenter{0.5f, 0.5f};
    bool depthOfField = false;
    float focusDistance = 10;
    float focalLength = 50;
    float aperture = 5.6f;
    bool bloom = false;
    float bloomIntensity = 0;
    float bloomThreshold = 0.9f;
    float bloomScatter = 0.7f;
    Vector3 bloomTint{1, 1, 1};
    float grain = 0;
};

struct ViewData {
    Matrix4 view{1};
    Matrix4 projection{1};
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1};
    float nearClip = 0.1f;
    float farClip = 100;
    bool orthographic = false;
    std::shared_ptr<RenderTexture> target;                                    // none: the screen
    int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;  // pixels of the target
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Vector3 background{0, 0, 0};
    Vector3 ambient{0, 0, 0};
    bool fog = false;
    Vector3 fogColor{0, 0, 0};
    float fogDensity = 0;
    std::vector<DrawItem> draws;  // front to back
    std::vector<LightItem> lights;
    ShadowView shadow;
    bool postProcessing = true;
    PostSettings post;
    // Haze of the flashlight in the fog: how strongly the spot light at the camera lights the air.
    int hazeLight = -1;
    float hazeStrength = 0;
};

struct FrameInfo {
    int screenWidth = 1;
    int screenHeight = 1;
    QualityLevel quality;
    double time = 0;
    std::uint64_t frame = 0;
    // The interface covers the whole screen with something opaque (a loading screen): the scene's
    // pixels are not seen, so a backend may spend the frame getting ready instead (compiling the
    // shader variants the scene needs a few at a time) and leave out what is not ready yet.
    bool sceneCovered = false;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string_view name() const = 0;
    // False for the null backend: nothing is drawn, read-backs are black.
    virtual bool drawsPixels() const = 0;
    virtual void BeginFrame(const FrameInfo& frame) = 0;
    virtual void RenderView(const ViewData& view) = 0;
    // Puts the picture on the window's surface and leaves that bound, so whatever draws next (the
    // interface) lands on top.
    virtual void EndFrame() = 0;
    // The window's surface as drawn so far this frame; read it before the window swaps.
    virtual Image ReadScreen() = 0;
    virtual Image ReadTexture(const RenderTexture& texture) = 0;
};

// Counts what it is given and draws nothing.
class NullRenderBackend final : public RenderBackend {
public:
    std::string_view name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    void BeginFrame(const FrameInfo& frame) override { frame_ = frame; }
    void RenderView(const ViewData& view) override;
    void EndFrame() override {}
    Image ReadScreen() override { return Image(frame_.screenWidth, frame_.screenHeight, {0, 0, 0, 255}); }
    Image ReadTexture(const RenderTexture& texture) override {
        return Image(texture.width(), texture.height(), {0, 0, 0, 255});
    }

    int viewsRendered() const { return views_; }
    int drawsSubmitted() const { return draws_; }

private:
    FrameInfo frame_;
    int views_ = 0;
    int draws_ = 0;
};

}  // namespace nw
