/*
 * Turns the registered cameras, renderers, lights, volumes and environments into one ViewData per
 * camera and hands these to the backend. RenderFrame sorts the cameras, and BuildView fills each
 * view in a fixed order: matrices and environment, lights, cell visibility, draws, shadow,
 * post-processing. Later steps read what earlier ones left in the view and in scratch members such
 * as shadowCandidates_ and cellViews_, so the steps cannot be swapped freely. The lists hold plain
 * pointers to components, which must be removed before they are destroyed. Colours become linear
 * on their way into the view.
 */
#include "engine/render/RenderService.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"

namespace nw {

namespace {

// Compares addresses, so adding the same component twice leaves a single entry.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// An item that is not in the list is ignored, so removing twice does no harm.
template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    // Order is kept: cameras and environments are picked by it.
    if (auto it = std::find(list.begin(), list.end(), &item); it != list.end()) list.erase(it);
}

// Six planes taken from a view-projection matrix, with normals pointing inwards: a point inside
// has a distance of zero or more to each of them.
struct Frustum {
    Vector4 planes[6];

    explicit Frustum(const Matrix4& m) {
        // glm matrices are indexed by column first, so a row has to be gathered across the four
        // columns.
        const auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        // A clip-space point is inside when -w <= x <= w, and likewise for y and z. Each half of
        // such a test becomes one plane: w + x >= 0 gives r3 + r0. The near plane r3 + r2 assumes
        // depth from -1 to 1, as glm's _NO projections produce.
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        // Scaling by the normal's length makes the plane test a distance in world units, which
        // Sphere needs to compare it with a radius. A zero normal is left alone to avoid dividing
        // by zero.
        for (Vector4& p : planes) {
            const float len = glm::length(Vector3(p));
            if (len > 0) p /= len;
        }
    }
    // Rejects only a sphere wholly behind one plane: with radius 2, a distance of -1.5 stays and
    // -2.5 goes. A sphere near a corner can pass although it is outside, which costs a draw but
    // loses nothing visible.
    bool Sphere(const Vector3& centre, float radius) const {
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

bool ContainsInsensitive(const std::string& text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               // The casts matter, as tolower is undefined for negative values and char may be
               // signed.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

// Flattens a material into the values a backend needs. Where a property is tested for first and is
// absent, the default in MaterialParams stands.
MaterialParams Resolve(const Material& m) {
    MaterialParams p;
    p.baseColor = ToLinear(m.color());
    p.mainTexture = m.mainTexture();
    const Vector2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
    p.mainTextureST = {scale.x, scale.y, offset.x, offset.y};
    p.worldUV = std::max(0.0f, m.GetFloat(shader::kWorldUV));
    // Emission counts only while its keyword is on; otherwise it stays black, whatever colour is
    // stored.
    if (m.IsKeywordEnabled(shader::kEmissionKeyword))
        p.emission = ToLinear(m.GetColor(shader::kEmissionColor));
    if (m.HasProperty(shader::kGlossiness))
        p.glossiness = std::clamp(m.GetFloat(shader::kGlossiness), 0.0f, 1.0f);
    p.dissolve = std::clamp(m.GetFloat(shader::kDissolve), 0.0f, 1.0f);
    if (m.HasProperty(shader::kEdgeColor)) p.edgeColor = ToLinear(m.GetColor(shader::kEdgeColor));
    const std::string& shaderName = m.shaderName();
    // rfind with position 0 can match only at the start, so this is a prefix test. "UI/Panel"
    // becomes unlit and free of fog, while "Unlit/Color" is unlit but still fogged.
    const bool ui = shaderName == shader::kUI || shaderName.rfind("UI/", 0) == 0;
    p.unlit = ui || ContainsInsensitive(shaderName, "unlit");
    p.fog = !ui;
    return p;
}

// World transform of a rigid pose without scale, inverted: what cameras and lights look through.
Matrix4 ViewOf(const Transform& t) {
    // The translation is on the right and so applies first: the viewer's position moves to the
    // origin before the rotation is undone.
    return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(Matrix4(1), -t.position());
}

// The length of the longest axis column: a scale of (1, 3, 2) gives 3. Multiplied by a local
// radius it yields a bounding sphere that covers the most stretched axis. The root is taken once,
// after the maximum.
float MaxScale(const Matrix4& m) {
    return std::sqrt(std::max({glm::dot(Vector3(m[0]), Vector3(m[0])), glm::dot(Vector3(m[1]), Vector3(m[1])),
                               glm::dot(Vector3(m[2]), Vector3(m[2]))}));
}

// Half the size of a local box's world-aligned bounds once transformed.
Vector3 WorldExtents(const glm::mat3& m, const Vector3& localExtents) {
    Vector3 extents(0);
    // Taking absolute values adds up each axis's reach whatever its sign. Half sizes (2, 1, 1)
    // turned 90 degrees about y become (1, 1, 2).
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(m[axis] * localExtents[axis]);
    return extents;
}

// Rec. 709 weights, applied to the colour as stored, before any linear conversion. It serves to
// rank lights and to skip black ones.
float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace

// The counts run on over the backend's lifetime, and draws are counted as they arrive, after any
// batching.
void NullRenderBackend::RenderView(const ViewData& view) {
    ++views_;
    draws_ += static_cast<int>(view.draws.size());
}

// Starting with the null backend means backend_ can be used without a null test; SetBackend keeps
// this so.
RenderService::RenderService(Engine& engine)
    : engine_(engine), backend_(std::make_unique<NullRenderBackend>()), levels_(DefaultQualityLevels()) {}

RenderService::~RenderService() = default;

// Creates the service on first use. Find does not, which suits teardown, where a missing service
// should stay missing.
RenderService& RenderService::Of(Engine& engine) {
    if (auto* service = engine.GetService<RenderService>()) return *service;
    return engine.AddService<RenderService>(engine);
}

RenderService& RenderService::Current() {
    Engine* engine = Engine::Current();
    assert(engine && "RenderService needs a running engine");
    return Of(*engine);
}

RenderService* RenderService::Find(const Engine& engine) { return engine.GetService<RenderService>(); }

void RenderService::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

// At least one pixel each way, so a window reported as 0 by 0 still gives a valid size.
void RenderService::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

// Ignored while a level is pinned. Otherwise an index out of range goes to the nearest level.
void RenderService::SetQualityLevel(int index) {
    if (qualityPinned_) return;
    qualityIndex_ = std::clamp(index, 0, static_cast<int>(levels_.size()) - 1);
}

void RenderService::PinQualityLevel(int index) {
    // The pin is lifted first because SetQualityLevel returns early while it is set. Pinning again
    // therefore replaces the earlier pin.
    qualityPinned_ = false;
    SetQualityLevel(index);
    qualityPinned_ = true;
}

// An empty list is refused, since the clamp needs a last level. The current index is kept where
// possible, pinned or not: index 4 becomes 2 when three levels remain.
void RenderService::SetQualityLevels(std::vector<QualityLevel> levels) {
    if (levels.empty()) return;
    levels_ = std::move(levels);
    qualityIndex_ = std::clamp(qualityIndex_, 0, static_cast<int>(levels_.size()) - 1);
}

// The front entry is the one that was enabled first among those still enabled.
EnvironmentSettings RenderService::environment() const {
    return environments_.empty() ? defaultEnvironment : environments_.front()->settings();
}

// Built on first request and then shared, so a change to the returned mesh shows for everyone who
// uses that kind. The service's own reference keeps it alive.
std::shared_ptr<Mesh> RenderService::SharedPrimitive(nw::PrimitiveMesh kind) {
    if (kind == PrimitiveMesh::None) return nullptr;
    auto& slot = primitives_[kind];
    if (!slot) slot = Mesh::CreatePrimitive(kind);
    return slot;
}

// Cached in the same way as SharedPrimitive, one texture for each kind.
std::shared_ptr<Texture> RenderService::SharedTexture(GeneratedTexture kind) {
    if (kind == GeneratedTexture::None) return nullptr;
    auto& slot = generated_[kind];
    if (!slot) slot = texturegen::Generate(kind);
    return slot;
}

void RenderService::Add(Camera& camera) { AddOnce(cameras_, camera); }
void RenderService::Remove(Camera& camera) { RemoveFrom(cameras_, camera); }
void RenderService::Add(MeshRenderer& renderer) { AddOnce(renderers_, renderer); }
void RenderService::Remove(MeshRenderer& renderer) { RemoveFrom(renderers_, renderer); }
void RenderService::Add(Light& light) { AddOnce(lights_, light); }
void RenderService::Remove(Light& light) { RemoveFrom(lights_, light); }
void RenderService::Add(PostProcessVolume& volume) { AddOnce(volumes_, volume); }
void RenderService::Remove(PostProcessVolume& volume) { RemoveFrom(volumes_, volume); }
void RenderService::Add(RenderEnvironment& environment) { AddOnce(environments_, environment); }
void RenderService::Remove(RenderEnvironment& environment) { RemoveFrom(environments_, environment); }

bool RenderService::SaveScreenshot(const std::string& path, std::string* error) {
    return WritePng(CaptureScreen(), path, error);
}

// ---------------------------------------------------------------------------------------------
// The frame

void RenderService::RenderFrame() {
    ++frame_;
    // Statistics start afresh here, and the BuildView calls below add to them.
    stats_ = {};
    FrameInfo info;
    info.screenWidth = screenWidth_;
    info.screenHeight = screenHeight_;
    info.quality = quality();
    info.time = engine_.clock.unscaledTime;
    info.frame = frame_;
    info.sceneCovered = sceneCovered_;
    backend_->BeginFrame(info);

    // Sorting a copy leaves cameras_ in registration order, which decides ties below.
    order_.assign(cameras_.begin(), cameras_.end());
    std::stable_sort(order_.begin(), order_.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
        // Cameras that draw into a texture go first, so that their pictures are ready for the
        // views on screen. Within each group a lower depth is drawn earlier, and the stable sort
        // keeps equal depths in registration order.
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    // These only grow, so a view keeps its vectors' storage from frame to frame. Slots past
    // order_.size() may hold old data and are not read.
    if (views_.size() < order_.size()) views_.resize(order_.size());
    if (batchers_.size() < order_.size()) batchers_.resize(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
        ViewData& view = views_[i];
        BuildView(*order_[i], view);
        // Counted before batching, whereas drawCalls below is counted after it: if batching turns
        // 10 draws into 3, draws rises by 10 and drawCalls by 3.
        stats_.draws += static_cast<int>(view.draws.size());
        if (view.shadow.enabled) {
            stats_.shadowMap = true;
            stats_.shadowCasters += static_cast<int>(view.shadow.casters.size());
        }
        // Batching rewrites the view's lists in place, so it must come after BuildView and before
        // RenderView.
        if (batching_) {
            DrawBatcher& batcher = batchers_[i];
            batcher.BeginFrame();
            batcher.Batch(view.draws);
            if (view.shadow.enabled) batcher.Batch(view.shadow.casters);
        }
        backend_->RenderView(view);
        ++stats_.views;
        stats_.drawCalls += static_cast<int>(view.draws.size());
        stats_.lights += static_cast<int>(view.lights.size());
    }
    backend_->EndFrame();
}

// Renders outside the frame loop, without BeginFrame or batching, and returns an empty image if
// the camera has no target texture. The view is local, but BuildView still overwrites the shared
// scratch lists and adds to the culling counts.
Image RenderService::RenderCameraNow(const Camera& camera) {
    const std::shared_ptr<RenderTexture>& target = camera.targetTexture();
    if (!target) return {};
    ViewData view;
    BuildView(camera, view);
    backend_->RenderView(view);
    return backend_->ReadTexture(*target);
}

void RenderService::AddCells(std::shared_ptr<const VisibilityCells> cells, Transform& space) {
    // Removing first means that adding the same cells again replaces their transform instead of
    // listing them twice. It has to precede the move, which empties the pointer.
    RemoveCells(cells.get());
    cellSets_.push_back({std::move(cells), Ref<Transform>(space)});
}

void RenderService::RemoveCells(const VisibilityCells* cells) {
    std::erase_if(cellSets_, [&](const CellSet& set) { return set.cells.get() == cells; });
}

void RenderService::ComputeCells(const Vector3& eye, const Matrix4& viewProjection, std::uint32_t layers) {
    // Kept parallel to cellSets_: entry i holds the result for set i, valid until the next call.
    cellViews_.resize(cellSets_.size());
    for (std::size_t i = 0; i < cellSets_.size(); ++i) {
        const CellSet& set = cellSets_[i];
        // Null when the transform is gone; the set then hides nothing.
        Transform* space = set.space.Get();
        // Walls hide only from a view that draws them (none: one that looks over them).
        const int wallLayer = set.cells->wallLayer;
        // A negative wallLayer skips the layer test, though a mask of 0 still counts as not seeing
        // walls. With wallLayer 3 the mask needs bit 8. The & 31 keeps the shift within the 32
        // bits.
        const bool wallsSeen = layers != 0 && (wallLayer < 0 || (layers & (1u << (wallLayer & 31))));
        if (roomCulling_ && space && wallsSeen) {
            cellViews_[i].Compute(*set.cells, space->localToWorldMatrix(), eye, viewProjection);
        } else {
            cellViews_[i].Reset();  // sees everything
        }
    }
}

// One set that rules the box out is enough to hide it; with no sets everything may be seen. The
// answer belongs to the viewpoint last passed to ComputeCells.
bool RenderService::CellsMaySee(const Vector3& centre, const Vector3& extents) const {
    for (const CellVisibility& cells : cellViews_)
        if (!cells.MaySee(centre, extents)) return false;
    return true;
}

void RenderService::SetRoomCulling(bool on) { roomCulling_ = on; }

// Switching off also clears the batchers, as RenderFrame no longer touches them.
void RenderService::SetBatching(bool on) {
    batching_ = on;
    if (!on)
        for (DrawBatcher& batcher : batchers_) batcher.Clear();
}

void RenderService::BuildView(const Camera& camera, ViewData& view) {
    const Transform& t = camera.transform();
    view.view = ViewOf(t);
    view.projection = camera.projectionMatrix();
    view.position = t.position();
    view.forward = t.forward();
    view.nearClip = camera.nearClipPlane;
    view.farClip = camera.farClipPlane;
    view.orthographic = camera.orthographic;
    view.target = camera.targetTexture();
    const int targetWidth = view.target ? view.target->width() : screenWidth_;
    const int targetHeight = view.target ? view.target->height() : screenHeight_;
    const ViewportRect r = camera.rect;
    // Rounds a share of the target to a pixel and keeps it within the target.
    const auto px = [](float share, int size) {
        return std::clamp(static_cast<int>(std::lround(share * static_cast<float>(size))), 0, size);
    };
    view.viewportX = px(r.x, targetWidth);
    view.viewportY = px(r.y, targetHeight);
    // The width comes from two rounded edges, not from a rounded width, so neighbouring views meet
    // without a gap. On 1921 pixels two halves become 961 and 960. A degenerate rectangle still
    // gets one pixel.
    view.viewportWidth = std::max(1, px(r.x + r.width, targetWidth) - view.viewportX);
    view.viewportHeight = std::max(1, px(r.y + r.height, targetHeight) - view.viewportY);
    view.clearFlags = camera.clearFlags;
    view.background = ToLinear(camera.backgroundColor);

    const EnvironmentSettings env = environment();
    view.ambient = ToLinear(env.ambientColor);
    // Fog without density would change nothing, so it is reported as off.
    view.fog = env.fog && env.fogDensity > 0;
    view.fogColor = ToLinear(env.fogColor);
    view.fogDensity = std::max(0.0f, env.fogDensity);

    const Matrix4 viewProjection = view.projection * view.view;
    // Lights come first because draws store indices into view.lights. Cells come next because
    // CollectDraws queries them.
    ChooseLights(camera, viewProjection, view);
    // An orthographic view (a map from above, say) looks over the walls, not through the doors.
    ComputeCells(view.position, viewProjection, camera.orthographic ? 0u : camera.cullingMask);
    CollectDraws(camera, viewProjection, view);
    BuildShadow(camera, view);
    ResolvePost(camera, view);
}

// Scores the lights that can affect the view, keeps the best kMaxLightsPerView and writes them in
// descending order of score. It also picks the spot light that produces haze.
void RenderService::ChooseLights(const Camera& camera, const Matrix4& viewProjection, ViewData& view) {
    const Frustum frustum(viewProjection);
    const Vector3 eye = camera.transform().position();
    candidates_.clear();
    for (const Light* light : lights_) {
        if (light->intensity <= 0 || Luminance(light->color) <= 0) continue;
        float score;
        if (light->type == LightType::Directional) {
            // A directional light has no position to cull by, and the large factor normally ranks
            // it above local lights.
            score = 1e6f * light->intensity;
        } else {
            const Vector3 p = light->transform().position();
            if (light->range <= 0 || !frustum.Sphere(p, light->range)) continue;
            // Distance from the eye to the edge of the light's range, 0 inside it. A white light
            // of intensity 2 and range 10 scores 2 / (1 + 9) = 0.2 from 13 units away, and the
            // full 2 from within its range.
            const float outside = std::max(0.0f, glm::length(p - eye) - light->range);
            score = light->intensity * Luminance(light->color) / (1 + outside * outside);
            // A shadowed spot (the flashlight) is kept whatever else is around.
            if (light->type == LightType::Spot && light->shadows != LightShadows::None) score *= 1000;
        }
        candidates_.push_back({light, score});
    }
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    // The list is sorted, so the cut removes the weakest lights.
    if (candidates_.size() > static_cast<std::size_t>(kMaxLightsPerView))
        candidates_.resize(static_cast<std::size_t>(kMaxLightsPerView));

    view.lights.clear();
    // Filled in step with view.lights, so index i means the same light in both. BuildShadow
    // depends on this.
    shadowCandidates_.clear();
    view.hazeLight = -1;
    view.hazeStrength = 0;
    float hazeScore = 0;
    for (const Candidate& c : candidates_) {
        const Light& light = *c.light;
        const Transform& lt = light.transform();
        LightItem item;
        item.type = light.type;
        item.position = lt.position();
        item.direction = lt.forward();
        item.color = ToLinear(light.color) * light.intensity;
        item.range = std::max(0.01f, light.range);
        const float outer = std::clamp(light.spotAngle, 1.0f, 179.0f);
        const float inner = std::clamp(light.innerSpotAngle, 0.0f, outer);
        // The angles span the whole cone, hence the halves: 60 degrees gives cos 30, about 0.866.
        item.cosOuter = std::cos(glm::radians(outer * 0.5f));
        // Keeps the inner cosine strictly above the outer one, so the falloff between them has a
        // width even when both angles are equal.
        item.cosInner = std::max(std::cos(glm::radians(inner * 0.5f)), item.cosOuter + 1e-4f);
        view.lights.push_back(item);
        shadowCandidates_.push_back(&light);
        // A spot carried by the viewer lights the fog in front of it.
        if (light.type == LightType::Spot && view.fog) {
            const float near = glm::length(item.position - eye);
            // Strength falls with distance from the eye: intensity 3 at 1 unit scores 1.5. Only
            // spots closer than 1.5 units qualify, and the best score wins.
            const float score = light.intensity / (1 + near * near);
            if (near < 1.5f && score > hazeScore) {
                hazeScore = score;
                view.hazeLight = static_cast<int>(view.lights.size()) - 1;
                view.hazeStrength = 1;
            }
        }
    }
}

// Tests run from cheap to costly: layer, mesh, dissolve, bounding sphere, then cells. What
// survives gets its material, matrices and lights.
void RenderService::CollectDraws(const Camera& camera, const Matrix4& viewProjection, ViewData& view) {
    const Frustum frustum(viewProjection);
    const Vector3 eye = view.position, forward = view.forward;
    view.draws.clear();
    // Stands in for renderers without a material, and is built once for all views.
    static const Material kDefaultMaterial("Default");
    for (const MeshRenderer* renderer : renderers_) {
        const GameObject& go = renderer->gameObject();
        if (!(camera.cullingMask & (1u << (go.layer() & 31)))) {
            ++stats_.culled;
            continue;
        }
        std::shared_ptr<Mesh> mesh = renderer->mesh();
        // Nothing to draw, so it is left out of the culled count too.
        if (!mesh || mesh->triangleCount() == 0) continue;
        const Material& material = renderer->material() ? *renderer->material() : kDefaultMaterial;
        MaterialParams params = Resolve(material);
        if (params.dissolve >= 1) continue;  // gone entirely
        const Matrix4 model = renderer->transform().localToWorldMatrix();
        const Bounds& local = mesh->bounds();
        const Vector3 centre = Vector3(model * Vector4(local.center, 1));
        // A sphere around the local box, enlarged by the greatest scale, stays large enough under
        // any rotation.
        const float radius = glm::length(local.extents) * MaxScale(model);
        if (!frustum.Sphere(centre, radius)) {
            ++stats_.culled;
            continue;
        }
        const glm::mat3 m3(model);
        const Vector3 extents = WorldExtents(m3, local.extents);
        // Counted both as culled and as hidden, so hidden is a part of culled.
        if (!CellsMaySee(centre, extents)) {
            ++stats_.culled;
            ++stats_.hidden;
            continue;
        }
        DrawItem& item = view.draws.emplace_back();
        item.mesh = std::move(mesh);
        item.model = model;
        item.mirrored = glm::determinant(m3) < 0;
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scale, where
        // the model matrix itself would tilt them.
        item.normalMatrix = glm::transpose(glm::inverse(m3));
        item.material = std::move(params);
        // Depth along the view direction rather than straight-line distance; it is negative for a
        // centre behind the camera.
        item.distance = glm::dot(centre - eye, forward);
        item.lightCount = 0;
        // An unlit draw keeps a light count of 0.
        if (item.material.unlit) continue;
        // A light reaches the draw when its range meets the draw's world box.
        for (std::size_t i = 0; i < view.lights.size() && item.lightCount < kMaxLightsPerDraw; ++i) {
            const LightItem& l = view.lights[i];
            if (l.type != LightType::Directional) {
                // The gap between the light and the box on each axis, 0 where they overlap. A
                // light 5 units from the centre along x, with a half size of 2, is 3 away and
                // reaches the draw if its range is at least 3.
                const Vector3 outside = glm::max(glm::abs(l.position - centre) - extents, Vector3(0));
                if (glm::dot(outside, outside) > l.range * l.range) continue;
            }
            // View lights are sorted by score, so when more than kMaxLightsPerDraw reach the draw,
            // the best ones are kept.
            item.lights[static_cast<std::size_t>(item.lightCount++)] = static_cast<std::uint8_t>(i);
        }
    }
    // Near surfaces drawn first let the depth test discard hidden pixels behind them.
    std::sort(view.draws.begin(), view.draws.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
}

// Gives the view at most one shadow map, for its highest-ranked spot light that has shadows on.
// Needs the lists left by ChooseLights. The early returns leave the shadow disabled with no
// casters.
void RenderService::BuildShadow(const Camera& /*camera*/, ViewData& view) {
    ShadowView& shadow = view.shadow;
    shadow.enabled = false;
    shadow.casters.clear();
    const QualityLevel& q = quality();
    if (!q.shadows) return;
    int chosen = -1;
    for (std::size_t i = 0; i < view.lights.size(); ++i) {
        const Light* light = shadowCandidates_[i];
        if (light->type == LightType::Spot && light->shadows != LightShadows::None) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    if (chosen < 0) return;
    const Light& light = *shadowCandidates_[static_cast<std::size_t>(chosen)];
    LightItem& item = view.lights[static_cast<std::size_t>(chosen)];
    // Four degrees wider than the cone, so its rim stays inside the map: a spot of 60 gets 64.
    const float fov = std::clamp(light.spotAngle + 4, 2.0f, 170.0f);
    // The near plane grows with range to preserve depth precision: range 50 gives 0.1, and the
    // limits are 0.02 and 0.2.
    const float nearPlane = std::clamp(item.range * 0.002f, 0.02f, 0.2f);
    const Matrix4 projection = glm::perspectiveLH_NO(glm::radians(fov), 1.0f, nearPlane, item.range);
    shadow.viewProjection = projection * ViewOf(light.transform());
    shadow.fieldOfView = fov;
    shadow.resolution = std::max(64, q.shadowResolution);
    shadow.soft = q.softShadows && light.shadows == LightShadows::Soft;
    shadow.bias = light.shadowBias;
    shadow.strength = std::clamp(light.shadowStrength, 0.0f, 1.0f);
    shadow.enabled = true;
    item.shadowed = true;

    // The ComputeCells call below replaces the camera's results with the light's, so any
    // CellsMaySee query for the camera has to be done by now. Its full layer mask makes walls
    // count whatever the camera draws.
    const Frustum frustum(shadow.viewProjection);
    // What the light cannot reach cannot cast into what it lights.
    ComputeCells(item.position, shadow.viewProjection, ~0u);
    // Walks all renderers instead of view.draws, since something outside the camera's view can
    // still throw a shadow into it.
    for (const MeshRenderer* renderer : renderers_) {
        if (!renderer->castShadows) continue;
        std::shared_ptr<Mesh> mesh = renderer->mesh();
        if (!mesh || mesh->triangleCount() == 0) continue;
        if (renderer->material() && renderer->material()->GetFloat(shader::kDissolve) >= 1) continue;
        if (renderer->material() && Resolve(*renderer->material()).unlit) continue;
        const Matrix4 model = renderer->transform().localToWorldMatrix();
        const Bounds& local = mesh->bounds();
        const Vector3 centre = Vector3(model * Vector4(local.center, 1));
        if (!frustum.Sphere(centre, glm::length(local.extents) * MaxScale(model))) continue;
        // The test for sets merely saves working out the extents when there are none.
        if (!cellSets_.empty() && !CellsMaySee(centre, WorldExtents(glm::mat3(model), local.extents)))
            continue;
        shadow.casters.push_back({std::move(mesh), model, glm::determinant(glm::mat3(model)) < 0});
    }
}

void RenderService::ResolvePost(const Camera& camera, ViewData& view) const {
    PostSettings& post = view.post;
    post = {};
    // Cameras that draw into a texture get no post-processing; their settings stay at the
    // defaults.
    view.postProcessing = camera.renderPostProcessing && !view.target;
    if (!view.postProcessing) return;
    const Vector3 eye = view.position;
    // The volume of highest priority that applies and has the override.
    const auto pick = [&](auto get) -> std::pair<decltype(get(*volumes_.front())), float> {
        // Inside decltype the call to front() is never evaluated, so this is valid even with no
        // volumes.
        decltype(get(*volumes_.front())) best = nullptr;
        float bestPriority = 0, weight = 0;
        for (PostProcessVolume* v : volumes_) {
            if (v->weight <= 0 || !v->Contains(eye)) continue;
            auto* o = get(*v);
            if (!o || !o->active) continue;
            // A strict comparison, so among equal priorities the volume registered first wins.
            // Each effect is picked separately and may come from a different volume.
            if (!best || v->priority > bestPriority) {
                best = o;
                bestPriority = v->priority;
                weight = std::min(1.0f, v->weight);
            }
        }
        return {best, weight};
    };
    if (volumes_.empty()) return;
    if (auto [v, w] = pick([](PostProcessVolume& p) { return p.TryGetVignette(); }); v) {
        post.vignette = v->intensity > 0;
        // Weight scales the strength of the winning volume and does not blend it with others:
        // intensity 0.5 at weight 0.5 gives 0.25.
        post.vignetteIntensity = std::clamp(v->intensity, 0.0f, 1.0f) * w;
        post.vignetteSmoothness = std::clamp(v->smoothness, 0.01f, 1.0f);
        post.vignetteColor = ToLinear(v->color);
        post.vignetteRounded = v->rounded;
        post.vignetteCenter = v->center;
    }
    if (auto [d, w] = pick([](PostProcessVolume& p) { return p.TryGetDepthOfField(); }); d) {
        // Weight does not soften this effect; the focus values are used in full.
        post.depthOfField = w > 0;
        post.focusDistance = std::max(0.01f, d->focusDistance);
        post.focalLength = std::clamp(d->focalLength, 1.0f, 300.0f);
        post.aperture = std::clamp(d->aperture, 1.0f, 32.0f);
    }
    if (auto [b, w] = pick([](PostProcessVolume& p) { return p.TryGetBloom(); }); b) {
        // Bloom also depends on the quality level, which can switch it off whatever the volume
        // asks.
        post.bloom = quality().bloom && b->intensity > 0;
        post.bloomIntensity = std::max(0.0f, b->intensity) * w;
        post.bloomThreshold = std::max(0.0f, b->threshold);
        post.bloomScatter = std::clamp(b->scatter, 0.0f, 1.0f);
        post.bloomTint = ToLinear(b->tint);
    }
    // Grain has no separate switch; its strength of 0 means none.
    if (auto [g, w] = pick([](PostProcessVolume& p) { return p.TryGetFilmGrain(); }); g)
        post.grain = std::clamp(g->intensity, 0.0f, 1.0f) * w;
}

}  // namespace nw
