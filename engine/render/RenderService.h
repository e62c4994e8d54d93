#pragma once
// The renderer of one engine, composed by app/EngineSetup with the null backend; a window's
// AttachRenderer swaps in the OpenGL one. Cameras, mesh renderers, lights, post-processing volumes and
// render environments join it while enabled (in an engine built bare the first of them adds it).
//
// Each frame (OnRender) it culls every enabled camera's view (by its frustum, and by the rooms of
// indoor levels it cannot see into), picks the lights that matter, the flashlight's shadow casters
// and the post-processing of the volumes, and hands the views to the backend; cameras with target
// textures first, then the screen cameras by depth. Interface services
// draw after it (a higher service order) on top of the finished picture, before the window swaps.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/core/ServiceOrder.h"
#include "engine/core/Transform.h"
#include "engine/render/CellVisibility.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Image.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/TextureGenerator.h"

namespace nw {

class Camera;
class Engine;
class Light;
class MeshRenderer;
class PostProcessVolume;

struct RenderStats {
    int views = 0;
    int draws = 0;          // mesh renderers drawn, summed over views
    int drawCalls = 0;      // what the backend draws for them once small ones are merged
    int culled = 0;         // left out by a view's frustum or culling mask, or hidden
    int hidden = 0;         // of those, wholly inside rooms the view cannot see into
    int lights = 0;         // lights in the views
    int shadowCasters = 0;  // drawn into the shadow map
    bool shadowMap = false;
};

class RenderService final : public EngineService {
public:
    explicit RenderService(Engine& engine);
    ~RenderService() override;
    RenderService(const RenderService&) = delete;
    RenderService& operator=(const RenderService&) = delete;

    // The service of `engine` (of the current engine) that app/EngineSetup composed. An engine built bare
    // (unit tests) gets one on first use, with the null backend: a convenience, since its place in the
    // frame comes from ServiceOrder.h.
    static RenderService& Of(Engine& engine);
    static RenderService& Current();
    // None when the engine has no renderer yet.
    static RenderService* Find(const Engine& engine);

    int order() const override { return service_order::kRender; }
    void OnRender() override { RenderFrame(); }

    RenderBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    bool drawsPixels() const { return backend_->drawsPixels(); }

    // The window's drawable size in pixels (1280 x 720 until told).
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    int qualityLevel() const { return qualityIndex_; }
    // Clamped to the levels there are. While a level is pinned (a developer's --quality), requests
    // change nothing: the game's stored setting does not overrule the command line for that run.
    void SetQualityLevel(int index);
    void PinQualityLevel(int index);
    const QualityLevel& quality() const { return levels_[static_cast<std::size_t>(qualityIndex_)]; }
    const std::vector<QualityLevel>& qualityLevels() const { return levels_; }
    void SetQualityLevels(std::vector<QualityLevel> levels);
    // Small draws that look the same are merged into one (on by default; off shows the cost).
    void SetBatching(bool on);
    // Rooms of indoor levels as cells joined by portals, in the space of `space` (the level's
    // object): what lies wholly inside a room a view (or the shadowing light) cannot see into is
    // not drawn. Added again, a set replaces itself.
    void AddCells(std::shared_ptr<const VisibilityCells> cells, Transform& space);
    void RemoveCells(const VisibilityCells* cells);
    // On by default; off draws what the frustum holds (and shows the cost).
    void SetRoomCulling(bool on);

    // Said by whatever puts an opaque cover over the whole screen (a loading screen), each frame it
    // is up: frames behind it prepare the scene's drawing instead of stalling the first uncovered one.
    void SetSceneCovered(bool covered) { sceneCovered_ = covered; }
    bool sceneCovered() const { return sceneCovered_; }

    // Ambient and fog when no RenderEnvironment is enabled.
    EnvironmentSettings defaultEnvironment;
    // The settings in force: the first enabled RenderEnvironment's, else the defaults.
    EnvironmentSettings environment() const;

    // Renders all cameras now (OnRender does this every frame).
    void RenderFrame();
    // Renders one camera with a target texture now, outside the frame's order, and reads the texture
    // back (a picture taken off screen); an empty image for a camera without one.
    Image RenderCameraNow(const Camera& camera);
    // The window's picture as drawn so far (the interface included); read it before the window swaps.
    Image CaptureScreen() { return backend_->ReadScreen(); }
    Image CaptureTexture(const RenderTexture& texture) { return backend_->ReadTexture(texture); }
    // Writes CaptureScreen() as a PNG; false with the reason in `error` on failure.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
    const RenderStats& lastFrameStats() const { return stats_; }

    // Shared resources: one mesh per primitive kind and one texture per generated kind.
    std::shared_ptr<Mesh> SharedPrimitive(PrimitiveMesh kind);
    std::shared_ptr<Texture> SharedTexture(GeneratedTexture kind);

    // Membership, kept by the components as they are enabled and disabled.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(PostProcessVolume& volume);
    void Remove(PostProcessVolume& volume);
    void Add(RenderEnvironment& environment);
    void Remove(RenderEnvironment& environment);
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    void BuildView(const Camera& camera, ViewData& view);
    void ChooseLights(const Camera& camera, const Matrix4& viewProjection, ViewData& view);
    void CollectDraws(const Camera& camera, const Matrix4& viewProjection, ViewData& view);
    void BuildShadow(const Camera& camera, ViewData& view);
    void ResolvePost(const Camera& camera, ViewData& view) const;
    // What an eye drawing `layers` sees of the rooms; a set whose walls it does not draw hides nothing.
    void ComputeCells(const Vector3& eye, const Matrix4& viewProjection, std::uint32_t layers);
    bool CellsMaySee(const Vector3& centre, const Vector3& extents) const;

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    std::vector<QualityLevel> levels_;
    bool sceneCovered_ = false;
    bool qualityPinned_ = false;
    int qualityIndex_ = 1;
    RenderStats stats_;
    std::uint64_t frame_ = 0;

    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<PostProcessVolume*> volumes_;
    std::vector<RenderEnvironment*> environments_;

    std::vector<ViewData> views_;        // reused frame to frame
    std::vector<DrawBatcher> batchers_;  // one a view, so each keeps its own batches
    bool batching_ = true;
    struct CellSet {
        std::shared_ptr<const VisibilityCells> cells;
        Ref<Transform> space;
    };
    std::vector<CellSet> cellSets_;
    std::vector<CellVisibility> cellViews_;  // for the view (or light) being collected
    bool roomCulling_ = true;
    std::vector<Camera*> order_;
    struct Candidate {
        const Light* light;
        float score;
    };
    std::vector<Candidate> candidates_;
    std::vector<const Light*> shadowCandidates_;

    std::map<PrimitiveMesh, std::shared_ptr<Mesh>> primitives_;
    std::map<GeneratedTexture, std::shared_ptr<Texture>> generated_;
};

}  // namespace nw
