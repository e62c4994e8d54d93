#pragma once
// The OpenGL backend's state. Only the gl/ sources include this; GL names are plain unsigned ints.
//
// A frame: each screen camera draws (forward, tone-mapped in its shader) into the picture, an 8-bit
// image at the render scale with a depth texture; bloom and depth of field, when a volume asks for
// them, blend their quarter-size results over it; EndFrame copies the picture to the window (scaled)
// and leaves the window's framebuffer bound for the interface. Cameras with target textures draw the
// same way into their own framebuffers.
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GLProgram.h"

namespace nw::gl {

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    std::uint64_t version = 0;
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
};

struct GpuTexture {
    std::weak_ptr<const Texture> source;
    std::uint64_t version = 0;
    unsigned id = 0;
    TextureFilter filter = TextureFilter::Trilinear;
    TextureWrap wrap = TextureWrap::Repeat;
};

struct GpuTarget {  // a camera's render texture
    std::weak_ptr<RenderTexture> source;
    std::uint64_t version = 0;
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

// A colour texture with its framebuffer.
struct ColorBuffer {
    unsigned fbo = 0, texture = 0;
    int width = 0, height = 0;
};

struct PictureTargets {
    int width = 0, height = 0, samples = 1;
    unsigned fbo = 0, color = 0, depth = 0;              // colour and depth textures
    unsigned colorOnlyFbo = 0;                           // the colour alone, for passes that read the depth
    unsigned msaaFbo = 0, msaaColor = 0, msaaDepth = 0;  // renderbuffers, when multisampled
    ColorBuffer bloomGlow;                               // quarter size
    ColorBuffer dofPrepare, dofBlur;                     // quarter size
};

// Lit shader variants: the optional steps a draw needs. Software rasterisers run both sides of a
// branch, so each step is compiled in or out.
enum LitVariant {
    kShadows = 1,
    kSoftShadows = 2,
    kUnlit = 4,
    kTexture = 8,
    kWorldUV = 16,
    kDissolve = 32,
    kFog = 64,
    kHaze = 128,
    kVignette = 256,
    kGrain = 512,
    kLightCountShift = 10,     // bits 10..13: lights of the draw
    kSpecularCountShift = 14,  // bits 14..17: how many of them (the first) give highlights
    kShiningCountShift = 18,   // bits 18..21: how many of them (the first) are not lamps
};

// A variant of the lit program and its uniform locations, looked up once.
// Shader variants made per frame while the scene is covered.
inline constexpr int kVariantsPerCoveredFrame = 2;

struct LitProgram {
    std::unique_ptr<Program> program;
    std::uint64_t viewUploaded = 0;  // the view whose uniforms it holds
    int viewProjection = -1, cameraPos = -1, edgeColor = -1;
    int ambient = -1, lights = -1, fogColor = -1, fogDensity = -1;
    int hazeColor = -1, hazeSpot = -1, hazeInvCone = -1;
    int vignette = -1, vignetteSmoothness = -1, vignetteColor = -1, grain = -1, time = -1;
    int shadowMatrix = -1, shadowLightPos = -1, shadowTexel = -1;
    int shadowStrength = -1, shadowMapTexel = -1;
};

class Backend final : public RenderBackend {
public:
    explicit Backend(std::weak_ptr<void> contextAlive);
    ~Backend() override;

    std::string_view name() const override { return "opengl"; }
    bool drawsPixels() const override { return true; }
    void BeginFrame(const FrameInfo& frame) override;
    void RenderView(const ViewData& view) override;
    void EndFrame() override;
    Image ReadScreen() override;
    Image ReadTexture(const RenderTexture& texture) override;

private:
    // The window closed: nothing may touch OpenGL any more.
    bool contextLost() const { return contextAlive_.expired(); }
    LitProgram& Lit(int variant);
    Program& Post(int which);
    void DrawScene(const ViewData& view, int viewVariant);
    void UploadViewUniforms(const ViewData& view, LitProgram& lit);
    void RenderShadowMap(const ViewData& view);
    void RenderToTexture(const ViewData& view);
    void RenderToScreen(const ViewData& view);
    void RunBloom(const ViewData& view);
    void ResolvePendingDepth();
    void ClearPicture();  // black, once a frame, unless already drawn over
    void RunDepthOfField(const ViewData& view, int x, int y, int width, int height);
    bool DofVisible(const ViewData& view) const;
    void SetLensUniforms(Program& program, const ViewData& view, int heightPixels);
    void Fullscreen();

    const GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh);
    void BindTexture(const std::shared_ptr<const Texture>& texture);
    GpuTarget* TargetFor(const std::shared_ptr<RenderTexture>& texture);
    void EnsurePicture(int width, int height, int samples);
    void ReleasePicture();
    void EnsureShadowMap(int resolution);
    void EnsureSamplers();
    void Sweep();
    void CheckErrors();

    std::weak_ptr<void> contextAlive_;
    FrameInfo frame_;
    std::map<int, LitProgram> lit_;
    // Variants made for the first time this frame while the scene is covered (see FrameInfo).
    int variantsWarmed_ = 0;
    std::map<int, std::unique_ptr<Program>> post_;
    std::unique_ptr<Program> shadowProgram_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::unordered_map<const RenderTexture*, GpuTarget> targets_;
    PictureTargets picture_;
    unsigned shadowFbo_ = 0, shadowMap_ = 0;
    int shadowResolution_ = 0;
    unsigned emptyVao_ = 0;
    unsigned whiteTexture_ = 0;
    // Samplers by wrap (repeat, clamp) and filter (point, bilinear, mipmapped); the mipmapped ones
    // blend between levels only at qualities with multisampling.
    unsigned samplers_[2][3] = {};
    bool trilinear_ = false;
    std::uint64_t viewSerial_ = 0;
    bool pictureCleared_ = false;  // this frame's picture is cleared or drawn over
    // The multisampled depth not yet copied into the picture, and its rectangle (x, y, w, h).
    bool depthPending_ = false;
    int depthRect_[4] = {};
    std::vector<Vector4> packedLights_;  // four vec4 per light of the view being drawn
    int errorsReported_ = 0;
};

}  // namespace nw::gl
