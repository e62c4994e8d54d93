/*
 * Draws a frame's camera views with OpenGL and hands the result to the window. BeginFrame sizes an
 * off-screen picture, RenderView draws each view into it or into a render texture, and EndFrame
 * copies the picture to the window, so the three must run in that order. A view draws its shadow
 * map first, then its meshes, then, for a base camera on the screen, depth of field and bloom.
 * Shader programs are built on first use and kept by key, while viewSerial_ marks which of them
 * already hold the current view's uniforms. The GL state set by one step carries into the next.
 */
#include <epoxy/gl.h>

#include "engine/render/gl/GLBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/GLShaders.h"

namespace nw::gl {

namespace {

// The keys of post_. Post() names the first four in its switch and treats any other value as
// kDofApply, so a new program needs its own case there.
enum PostProgram { kBloomPrefilter, kBloomApply, kDofPrepare, kDofGather, kDofApply };

constexpr float kSensorHeight = 0.024f;  // metres: a 35 mm frame
constexpr float kMaxBlurShare = 0.02f;   // the largest blur radius, as a share of the image height
constexpr float kHazeScale = 0.09f;      // how much of the flashlight the fog scatters back
constexpr float kBloomGain = 0.3f;
constexpr float kBloomStored = 0.25f;  // the share of the glow the eight-bit chain keeps

// The shaders' tone curve, for values the CPU hands them in the picture's terms.
float Tonemap(float c) {
    // The small offset turns the darkest values into pure black, and the max keeps the curve from
    // being fed a negative. An input of 1 comes out near 0.84, so brighter values still have room
    // to differ.
    const float x = std::max(c - 0.004f, 0.0f);
    return (x * (6.2f * x + 0.5f)) / (x * (6.2f * x + 1.7f) + 0.06f);
}

// Binds a texture with its own sampling settings (no sampler object).
void BindUnit(int unit, unsigned texture) {
    // Leaves the given unit active, so a caller that goes on to bind material textures must select
    // unit 0 again. Sampler 0 is needed because a sampler object left on the unit would override
    // the texture's own filtering and wrapping.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(static_cast<GLuint>(unit), 0);
}

// The constant vertex attributes the lit and shadow shaders read a draw's own values from.
enum DrawAttribute {
    // These are attribute locations, so they must agree with the ones the shaders declare. A
    // constant value is used only while the mesh's vertex array has no array enabled at that
    // location, so mesh layouts have to stay clear of 3 to 12. Matrices take three locations in a
    // row, which is why the numbers jump.
    kModelRows = 3,   // three rows of the model matrix
    kNormalRows = 6,  // three rows of the normal matrix
    kBaseColor = 9,
    kEmission = 10,
    kSpecular = 11,
    kMainTexST = 12,
};

// GLM indexes a matrix as [column][row], so each row is gathered across the four columns and the
// translation ends up in w. A model moved by 5 along x sends (1, 0, 0, 5) as its first row. The
// last row of an affine matrix is always (0, 0, 0, 1) and is not sent.
void SetModelRows(const Matrix4& m) {
    for (int r = 0; r < 3; ++r)
        glVertexAttrib4f(static_cast<GLuint>(kModelRows + r), m[0][r], m[1][r], m[2][r], m[3][r]);
}

void Target(const ColorBuffer& buffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.fbo);
    glViewport(0, 0, buffer.width, buffer.height);
}

// The lit variant bits that the whole view shares.
int ViewVariant(const ViewData& view) {
    // Soft shadows count only with shadows on, and haze only with fog on, so settings that have no
    // effect don't create extra variants. DrawScene starts from these bits and adds or removes
    // some for each material.
    int variant = 0;
    if (view.shadow.enabled) variant |= kShadows | (view.shadow.soft ? kSoftShadows : 0);
    if (view.fog) variant |= kFog | (view.hazeLight >= 0 ? kHaze : 0);
    // Vignette and grain are worked out inside the lit shaders as each mesh is drawn, not in a
    // pass of their own. A view into a render texture gets neither, whatever its post settings
    // say.
    if (view.postProcessing && !view.target) {
        if (view.post.vignette && view.post.vignetteIntensity > 0) variant |= kVignette;
        if (view.post.grain > 0) variant |= kGrain;
    }
    return variant;
}

// NW_GL_PASS_TIMES=1: finish the GL work after every pass and print what each cost (the median
// over 120 frames, which other work on the machine disturbs least) to stderr. The waits slow the
// frame down; the split is what it is for.
struct PassTimes {
    enum Pass { kClear, kShadow, kScene, kDof, kBloom, kPresent, kOutside, kCount };
    bool enabled = std::getenv("NW_GL_PASS_TIMES") != nullptr;
    std::vector<double> times[kCount];
    int frames = 0;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();

    // Charges the time since the previous Mark, whichever pass that was for, to this pass, so the
    // marks must follow the order of the work. Without glFinish the clock would measure only the
    // queuing of commands.
    void Mark(Pass pass) {
        if (!enabled) return;
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        auto& t = times[pass];
        // Pads with zeros the frames in which this pass did not run, so index and frame number
        // stay in step. A second mark in the same frame, from another camera, finds the size
        // unchanged and adds to the same entry.
        t.resize(static_cast<std::size_t>(frames) + 1, 0.0);
        t.back() += std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
    }
    // After 120 frames, each list is filled up to 120 entries and nth_element puts the median at
    // index 60 without a full sort. The printed sum adds up the medians of the passes, which need
    // not equal the median of the whole frame. The lists are then emptied for the next 120.
    void FrameDone() {
        if (!enabled || ++frames < 120) return;
        static const char* const names[kCount] = {"clear", "shadow",  "scene",  "dof",
                                                  "bloom", "present", "outside"};
        double sum = 0;
        std::fprintf(stderr, "gl passes (median ms):");
        for (int i = 0; i < kCount; ++i) {
            auto& t = times[i];
            t.resize(static_cast<std::size_t>(frames), 0.0);
            std::nth_element(t.begin(), t.begin() + frames / 2, t.end());
            sum += t[static_cast<std::size_t>(frames / 2)];
            std::fprintf(stderr, " %s %.2f", names[i], t[static_cast<std::size_t>(frames / 2)]);
        }
        std::fprintf(stderr, " | sum %.2f\n", sum);
        for (auto& t : times) t.clear();
        frames = 0;
    }
};

// Built on first use, so the environment variable is read once and a change to it while running
// has no effect.
PassTimes& Times() {
    static PassTimes times;
    return times;
}

}  // namespace

// The weak pointer lets the backend notice that the context has gone without keeping it alive.
std::unique_ptr<RenderBackend> CreateRenderBackend(std::weak_ptr<void> contextAlive) {
    return std::make_unique<Backend>(std::move(contextAlive));
}

// Epoxy gives ten times the major version plus the minor one, so OpenGL 3.3 comes back as 33.
int ContextVersion() { return epoxy_gl_version(); }

// glGetString returns null when the query fails, for instance with no current context, and
// constructing a string from null is undefined. An empty name is returned instead.
std::string RendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// Needs the context to be current, as it creates GL objects at once. The vertex array stays
// without attributes and serves the full-screen passes, since a core profile refuses to draw with
// none bound. The white texture has one level only, so its minifying filter must be one without
// mipmaps: with GL's default filter it would count as incomplete.
Backend::Backend(std::weak_ptr<void> contextAlive) : contextAlive_(std::move(contextAlive)) {
    glGenVertexArrays(1, &emptyVao_);
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    EnsureSamplers();
}

// With the context alive this must run while it is current. With the context gone, no object name
// may be deleted, because the same numbers could belong to another context by then. The programs
// are abandoned one by one, as their own destructors run after this body.
Backend::~Backend() {
    if (contextAlive_.expired()) {
        // The context took its objects with it.
        for (auto& [key, lit] : lit_)
            if (lit.program) lit.program->Abandon();
        for (auto& [key, program] : post_) program->Abandon();
        if (shadowProgram_) shadowProgram_->Abandon();
        return;
    }
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [key, t] : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    ReleasePicture();
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    // The samplers lie side by side in one two-dimensional array, so a single call starting at the
    // first element takes all six. A change to the array's shape must change this count too.
    glDeleteSamplers(6, &samplers_[0][0]);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteTextures(1, &whiteTexture_);
}

// ---------------------------------------------------------------------------------------------
// Programs

LitProgram& Backend::Lit(int variant) {
    auto it = lit_.find(variant);
    if (it != lit_.end()) return it->second;
    // Every switch is defined as 0 or 1, never left out, so the shaders can test them with a plain
    // #if. The light counts are four-bit fields of the variant, which hold at most 15.
    std::string defines;
    const auto define = [&](const char* name, int bit) {
        defines += std::string("#define ") + name + ((variant & bit) ? " 1\n" : " 0\n");
    };
    define("SHADOWS", kShadows);
    define("SOFT_SHADOWS", kSoftShadows);
    define("UNLIT", kUnlit);
    define("TEXTURE", kTexture);
    define("WORLD_UV", kWorldUV);
    define("DISSOLVE", kDissolve);
    define("FOG", kFog);
    define("HAZE", kHaze);
    define("VIGNETTE", kVignette);
    define("GRAIN", kGrain);
    defines += "#define LIGHT_COUNT " + std::to_string((variant >> kLightCountShift) & 15) + "\n";
    defines += "#define SPECULAR_LIGHTS " + std::to_string((variant >> kSpecularCountShift) & 15) + "\n";
    defines += "#define SHINING_LIGHTS " + std::to_string((variant >> kShiningCountShift) & 15) + "\n";
    LitProgram lit;
    lit.program = std::make_unique<Program>("lit", kLitVertex, kLitFragment, defines);
    Program& p = *lit.program;
    lit.viewProjection = p.Location("uViewProjection");
    lit.cameraPos = p.Location("uCameraPos");
    lit.edgeColor = p.Location("uEdgeColor");
    lit.ambient = p.Location("uAmbient");
    lit.lights = p.Location("uLights");
    lit.fogColor = p.Location("uFogColor");
    lit.fogDensity = p.Location("uFogDensity");
    lit.hazeColor = p.Location("uHazeColor");
    lit.hazeSpot = p.Location("uHazeSpot");
    lit.hazeInvCone = p.Location("uHazeInvCone");
    lit.vignette = p.Location("uVignette");
    lit.vignetteSmoothness = p.Location("uVignetteSmoothness");
    lit.vignetteColor = p.Location("uVignetteColor");
    lit.grain = p.Location("uGrain");
    lit.time = p.Location("uTime");
    lit.shadowMatrix = p.Location("uShadowMatrix");
    lit.shadowLightPos = p.Location("uShadowLightPos");
    lit.shadowTexel = p.Location("uShadowTexel");
    lit.shadowStrength = p.Location("uShadowStrength");
    lit.shadowMapTexel = p.Location("uShadowMapTexel");
    if (p.valid()) {
        p.Use();
        glUniform1i(p.Location("uMainTex"), 0);
        glUniform1i(p.Location("uShadowMap"), 1);
    }
    // The entry is kept even when the program failed to build, so a broken variant is not compiled
    // again on every draw. Callers therefore have to check valid() before drawing. DrawScene
    // compares the addresses of returned entries, so the map must not move them when it grows.
    return lit_.emplace(variant, std::move(lit)).first->second;
}

// Builds a post-processing program when it is first asked for and keeps it, valid or not, so
// callers check valid() themselves. Each program shares the full-screen vertex shader and differs
// in its fragment shader.
Program& Backend::Post(int which) {
    auto it = post_.find(which);
    if (it != post_.end()) return *it->second;
    const char* fragment = nullptr;
    const char* name = "";
    switch (which) {
        case kBloomPrefilter:
            fragment = kBloomPrefilterFragment, name = "bloom prefilter";
            break;
        case kBloomApply:
            fragment = kBloomApplyFragment, name = "bloom apply";
            break;
        case kDofPrepare:
            fragment = kDofPrepareFragment, name = "depth of field prepare";
            break;
        case kDofGather:
            fragment = kDofGatherFragment, name = "depth of field gather";
            break;
        default:
            fragment = kDofApplyFragment, name = "depth of field apply";
            break;
    }
    return *post_.emplace(which, std::make_unique<Program>(name, kFullscreenVertex, fragment)).first->second;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Backend::BeginFrame(const FrameInfo& frame) {
    // Stored before the check for a lost context, because ReadScreen still takes the size of its
    // image from it.
    frame_ = frame;
    variantsWarmed_ = 0;
    if (contextLost()) return;
    Times().Mark(PassTimes::kOutside);
    depthPending_ = false;
    // A 1920 by 1080 window at a scale of 0.5 gets a 960 by 540 picture. The floor of one pixel
    // covers a window with no area, and the inner max in the sample count keeps the clamp's upper
    // bound from falling below its lower one.
    const float scale = std::clamp(frame.quality.renderScale, 0.25f, 1.0f);
    const int width = std::max(1, static_cast<int>(std::lround(frame.screenWidth * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(frame.screenHeight * scale)));
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    EnsurePicture(width, height, std::clamp(frame.quality.msaa, 1, std::max(1, maxSamples)));
    // Blending between mipmap levels costs software GL dearly; only the highest level pays for it.
    const bool trilinear = frame.quality.msaa > 1;
    if (trilinear != trilinear_) {
        trilinear_ = trilinear;
        for (auto& wrap : samplers_)
            glSamplerParameteri(wrap[2], GL_TEXTURE_MIN_FILTER,
                                trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    }
    // The picture is cleared when first drawn to, unless a camera clears all of it anyway: a clear
    // on its own costs software GL a whole pass.
    pictureCleared_ = false;
    if (frame.frame % 600 == 0) Sweep();
    Times().Mark(PassTimes::kClear);
}

// Clears at most once a frame, however many callers ask. A clear obeys the scissor rectangle, so
// the test is turned off first; otherwise only part of the picture could turn black.
void Backend::ClearPicture() {
    if (pictureCleared_) return;
    pictureCleared_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, picture_.fbo);
    glViewport(0, 0, picture_.width, picture_.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Backend::RenderView(const ViewData& view) {
    if (contextLost()) return;
    if (view.target) {
        RenderToTexture(view);
    } else {
        RenderToScreen(view);
    }
}

void Backend::EndFrame() {
    if (contextLost()) return;
    // Does nothing if a view has already drawn to the picture. In a frame without any screen
    // camera it makes the window black instead of showing the last frame's pixels.
    ClearPicture();
    // The picture goes to the window, scaled up when drawn at a lower render scale.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool scaled = picture_.width != frame_.screenWidth || picture_.height != frame_.screenHeight;
    glBlitFramebuffer(0, 0, picture_.width, picture_.height, 0, 0, frame_.screenWidth, frame_.screenHeight,
                      GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    Times().Mark(PassTimes::kPresent);
    Times().FrameDone();
    // Leave a plain state for whatever draws on top (the interface).
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame_.screenWidth, frame_.screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    // Sampler objects override the settings of whatever texture is bound next, so the four units
    // used here are freed for the code that draws on top.
    for (int unit = 0; unit < 4; ++unit) glBindSampler(static_cast<GLuint>(unit), 0);
    glActiveTexture(GL_TEXTURE0);
    CheckErrors();
}

// GL can hold several error flags and returns one per call, so the loop runs until none is left.
// All are drained, but logging stops once errorsReported_ reaches five, so an error that comes
// back every frame cannot flood the log.
void Backend::CheckErrors() {
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (errorsReported_ < 5) {
            ++errorsReported_;
            char code[16];
            std::snprintf(code, sizeof code, "0x%04x", error);
            Log::Warning(std::string("render: OpenGL error ") + code);
        }
    }
}

// Draws one triangle with no vertex data, so the vertex shader has to derive the corners from the
// vertex number. The caller sets the framebuffer, viewport, program and blending beforehand.
void Backend::Fullscreen() {
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Backend::RenderShadowMap(const ViewData& view) {
    const ShadowView& shadow = view.shadow;
    // Comes first because it settles shadowResolution_, which the viewport below and the texel
    // sizes in UploadViewUniforms are taken from.
    EnsureShadowMap(shadow.resolution);
    if (!shadowProgram_) shadowProgram_ = std::make_unique<Program>("shadow", kShadowVertex, kShadowFragment);
    if (!shadowProgram_->valid()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowResolution_, shadowResolution_);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // A depth clear obeys the depth mask, so writing must be on before it or the last view's
    // shadows would stay in the map.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Single-sided walls and floors cast too, so nothing is culled; the offset keeps surfaces from
    // shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    shadowProgram_->Use();
    glUniformMatrix4fv(shadowProgram_->Location("uViewProjection"), 1, GL_FALSE,
                       &shadow.viewProjection[0][0]);
    for (const ShadowCaster& caster : shadow.casters) {
        const GpuMesh* mesh = MeshFor(caster.mesh);
        if (!mesh) continue;
        SetModelRows(caster.model);
        // The index buffer's binding is part of the vertex array, which is why glDrawElements
        // takes a null offset and no buffer is bound here.
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Sets what is the same for every draw of a view. Uniforms belong to a program, so each program
// needs them once per view, and the stored serial lets DrawScene skip the rest. The program must
// be in use already, since glUniform writes to the current one.
void Backend::UploadViewUniforms(const ViewData& view, LitProgram& lit) {
    lit.viewUploaded = viewSerial_;
    const Matrix4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(lit.cameraPos, 1, &view.position[0]);
    glUniform3fv(lit.ambient, 1, &view.ambient[0]);
    glUniform3fv(lit.fogColor, 1, &view.fogColor[0]);
    glUniform1f(lit.fogDensity, view.fogDensity);
    if (view.hazeLight >= 0 && view.hazeLight < static_cast<int>(view.lights.size())) {
        const LightItem& l = view.lights[static_cast<std::size_t>(view.hazeLight)];
        const Vector3 color = l.color * (view.hazeStrength * view.fogDensity * kHazeScale);
        const Vector4 spot(glm::normalize(l.direction), l.cosOuter);
        glUniform3fv(lit.hazeColor, 1, &color[0]);
        glUniform4fv(lit.hazeSpot, 1, &spot[0]);
        // The floor keeps a cone whose inner and outer angles are equal from dividing by zero; it
        // then gets a very sharp edge.
        glUniform1f(lit.hazeInvCone, 1.0f / std::max(1e-4f, l.cosInner - l.cosOuter));
    }
    if (view.shadow.enabled) {
        // Clip space to texture coordinates and depth, less the bias, so the shader only divides.
        Matrix4 toTexture(0.5f);
        // Replaces the last column, so the bias is multiplied by w and survives the divide as a
        // fixed step in depth. A bias of 0.1 takes 0.005 off: a point at clip (w, w, w) lands at
        // (1, 1, 0.995).
        toTexture[3] = Vector4(0.5f, 0.5f, 0.5f - view.shadow.bias * 0.05f, 1.0f);
        const Matrix4 shadowMatrix = toTexture * view.shadow.viewProjection;
        glUniformMatrix4fv(lit.shadowMatrix, 1, GL_FALSE, &shadowMatrix[0][0]);
        // There is a single position uniform for one shadow map, so at most one light of a view is
        // meant to be marked as shadowed; with several, the last one's position would stay.
        for (const LightItem& l : view.lights)
            if (l.shadowed) glUniform3fv(lit.shadowLightPos, 1, &l.position[0]);
        // The width of one shadow texel at distance 1 from the light, which grows in proportion to
        // distance. A 90 degree field over 1024 texels gives 2 / 1024, about 0.002.
        const float texel = 2.0f * std::tan(glm::radians(view.shadow.fieldOfView) * 0.5f) /
                            static_cast<float>(shadowResolution_);
        glUniform1f(lit.shadowTexel, texel);
        glUniform1f(lit.shadowStrength, view.shadow.strength);
        glUniform1f(lit.shadowMapTexel, 1.0f / static_cast<float>(shadowResolution_));
    }
    // The vignette in the picture's pixels: the falloff runs over the camera's part of it.
    const PostSettings& post = view.post;
    const float sx = static_cast<float>(picture_.width) / static_cast<float>(frame_.screenWidth);
    const float sy = static_cast<float>(picture_.height) / static_cast<float>(frame_.screenHeight);
    const float w = view.viewportWidth * sx, h = view.viewportHeight * sy;
    const float k = post.vignetteIntensity * 3.0f;
    // The centre in pixels, then a scale for each axis. With an intensity of 0.4, k is 1.2, so a
    // view 600 pixels high gets 0.002 per pixel vertically. Rounded uses the height for both axes
    // and gives a circle; otherwise the falloff stretches with the view's width.
    const float v[4] = {view.viewportX * sx + post.vignetteCenter.x * w,
                        view.viewportY * sy + post.vignetteCenter.y * h, k / (post.vignetteRounded ? h : w),
                        k / h};
    glUniform4fv(lit.vignette, 1, v);
    glUniform1f(lit.vignetteSmoothness, post.vignetteSmoothness * 5.0f);
    glUniform3fv(lit.vignetteColor, 1, &post.vignetteColor[0]);
    glUniform1f(lit.grain, post.grain);
    // Wrapped before it becomes a float: a time that kept growing would lose its small steps, and
    // what moves with it would begin to stutter.
    glUniform1f(lit.time, static_cast<float>(std::fmod(frame_.time, 1000.0)));
}

void Backend::DrawScene(const ViewData& view, int viewVariant) {
    // A new serial makes every program's uniforms count as out of date, so each is uploaded again
    // the first time this view draws with it.
    ++viewSerial_;
    // Every light of the view, packed as the shader reads it.
    packedLights_.clear();
    for (const LightItem& l : view.lights) {
        const bool directional = l.type == LightType::Directional;
        const bool spot = l.type == LightType::Spot;
        const Vector3 direction = glm::normalize(l.direction);
        // Four vectors per light, so light i starts at index 4 * i. A w of 0 marks a direction
        // towards the light and 1 a position. The second vector carries the inverse square of the
        // range, 0.01 for a range of 10, or 0 for a directional light, which does not fade.
        packedLights_.push_back(directional ? Vector4(-direction, 0) : Vector4(l.position, 1));
        packedLights_.push_back(Vector4(l.color, directional ? 0.0f : 1.0f / (l.range * l.range)));
        // An outer cosine of -2 lies below any real one, so lights without a cone pass the cone
        // test in every direction: any cosine less -2 is at least 1.
        packedLights_.push_back(Vector4(direction, spot ? l.cosOuter : -2.0f));
        packedLights_.push_back(Vector4(spot ? 1.0f / std::max(1e-4f, l.cosInner - l.cosOuter) : 1.0f,
                                        l.shadowed ? 1.0f : 0.0f, 0, 0));
    }
    // Unit 1 is the one Lit() assigned to uShadowMap. BindUnit leaves it active, hence the return
    // to unit 0 for the material textures.
    if (view.shadow.enabled) BindUnit(1, shadowMap_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
    // Tracks the winding last given to GL and must start out matching the clockwise setting above.
    // A mirrored model matrix reverses its triangles, so without the switch back-face culling
    // would remove the visible side.
    bool mirrored = false;
    LitProgram* current = nullptr;
    // Padding below can fill eight lights, so kMaxLightsPerDraw must not be less than 8.
    Vector4 lights[kMaxLightsPerDraw * 4];
    const int lightCount = static_cast<int>(view.lights.size());
    for (const DrawItem& draw : view.draws) {
        const GpuMesh* mesh = MeshFor(draw.mesh);
        if (!mesh) continue;
        const MaterialParams& m = draw.material;
        int variant = viewVariant;
        // An unlit surface has no light to be shadowed from, so the shadow bits go too. It also
        // keeps all light counts at zero, which lets unlit draws share variants.
        if (m.unlit) variant = (variant | kUnlit) & ~(kShadows | kSoftShadows);
        if (m.mainTexture) variant |= kTexture | (m.worldUV > 0 ? kWorldUV : 0);
        if (m.dissolve > 0) variant |= kDissolve;
        if (!m.fog) variant &= ~(kFog | kHaze);
        int used = 0;
        if (!m.unlit) {
            // Spots and directional lights first (the first two give highlights), then lamps.
            int shining = 0;
            // Two passes over the draw's light list put the shining lights in front while keeping
            // their order, so the shader can tell them apart by count alone. Indices beyond the
            // view's lights are skipped.
            for (int pass = 0; pass < 2; ++pass)
                for (int i = 0; i < draw.lightCount; ++i) {
                    const int index = draw.lights[static_cast<std::size_t>(i)];
                    if (index >= lightCount) continue;
                    const bool shines = view.lights[static_cast<std::size_t>(index)].type != LightType::Point;
                    if (shines != (pass == 0)) continue;
                    for (int j = 0; j < 4; ++j)
                        lights[used * 4 + j] = packedLights_[static_cast<std::size_t>(index * 4 + j)];
                    ++used;
                    if (shines) ++shining;
                }
            // Software GL compiles each variant when first drawn (a short stall): above four lights
            // the count is padded with dark lights to eight, so there are fewer of them.
            const int bucket = used <= 4 ? used : 8;
            for (int i = used; i < bucket; ++i)
                for (int j = 0; j < 4; ++j) lights[i * 4 + j] = Vector4(0, 0, 0, j == 0 ? 1.0f : 0.0f);
            used = bucket;
            // The counts are part of the variant and come after padding. Three spots and three
            // lamps give a light count of 8 with two dark lights at the end, 2 lights with
            // highlights and 3 shining ones.
            variant |= used << kLightCountShift | std::min(shining, 2) << kSpecularCountShift |
                       shining << kShiningCountShift;
        }
        // Software GL compiles a variant when it first draws with it, a stall of several ms each: a
        // newly loaded scene needs many at once. Behind an opaque cover they are made a few a frame
        // and what still lacks its variant is left out, unseen.
        if (frame_.sceneCovered && !lit_.count(variant)) {
            // BeginFrame resets the count, so all views of a frame share one allowance. The test
            // must come before Lit(), which would build the variant at once. A draw left out here
            // gets another chance in the next frame.
            if (variantsWarmed_ >= kVariantsPerCoveredFrame) continue;
            ++variantsWarmed_;
        }
        LitProgram& lit = Lit(variant);
        if (!lit.program->valid()) continue;
        if (&lit != current) {
            current = &lit;
            lit.program->Use();
            if (lit.viewUploaded != viewSerial_) UploadViewUniforms(view, lit);
        }
        if (draw.mirrored != mirrored) {
            mirrored = draw.mirrored;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        SetModelRows(draw.model);
        const glm::mat3& n = draw.normalMatrix;
        for (int r = 0; r < 3; ++r)
            glVertexAttrib3f(static_cast<GLuint>(kNormalRows + r), n[0][r], n[1][r], n[2][r]);
        // The spare fourth components carry values of their own: worldUV here, kept just above
        // zero, and the dissolve amount in the emission. That saves two more attributes per draw.
        glVertexAttrib4f(kBaseColor, m.baseColor.x, m.baseColor.y, m.baseColor.z, std::max(m.worldUV, 1e-4f));
        glVertexAttrib4f(kEmission, m.emission.x, m.emission.y, m.emission.z, m.dissolve);
        if (variant & kTexture) {
            glVertexAttrib4fv(kMainTexST, &m.mainTextureST[0]);
            BindTexture(m.mainTexture);
        }
        if (variant & kDissolve) glUniform3fv(lit.edgeColor, 1, &m.edgeColor[0]);
        if (!(variant & kUnlit)) {
            // The highlight's power and its energy-keeping scale ((n + 8) / 8 pi for a Blinn-Phong
            // lobe), once per draw instead of per pixel.
            constexpr float kEightPi = 25.1327412f;
            // Glossiness 0 gives a power of 2, 0.5 gives 64 and 1 gives 2048. At 0.5 the scale is
            // 0.26 * 72 / 25.13, about 0.74: the tighter the highlight, the brighter its centre.
            const float power = std::exp2(1.0f + 10.0f * m.glossiness);
            glVertexAttrib2f(kSpecular, power, (0.02f + 0.48f * m.glossiness) * (power + 8.0f) / kEightPi);
            if (used > 0) glUniform4fv(lit.lights, used * 4, &lights[0][0]);
        }
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    // Restores the winding in case the last mesh was mirrored, since the next pass does not know
    // of the local flag.
    glFrontFace(GL_CW);
}

namespace {

// Clears a camera's part of the bound framebuffer as its clear flags say.
void ClearView(const ViewData& view, int x, int y, int width, int height) {
    // glClear ignores the viewport, so only the scissor keeps a camera's clear inside its own
    // rectangle. It is turned off at the end because later blits and full-screen passes obey it
    // too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glDepthMask(GL_TRUE);
    if (view.clearFlags == CameraClearFlags::SolidColor || view.clearFlags == CameraClearFlags::Skybox) {
        const Vector3 c = view.background;
        // The clear colour bypasses the shaders, so the tone curve is applied here to make the
        // background match the surfaces drawn over it. A skybox camera is cleared to its
        // background colour in the same way.
        glClearColor(Tonemap(c.x), Tonemap(c.y), Tonemap(c.z), 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clearFlags == CameraClearFlags::Depth) {
        // Drawn over the cameras before it.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

void Backend::RenderToTexture(const ViewData& view) {
    GpuTarget* target = TargetFor(view.target);
    if (!target) return;
    // The shadow pass binds its own framebuffer and viewport, so it has to come before the
    // target's are set.
    if (view.shadow.enabled) RenderShadowMap(view);
    glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
    glViewport(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    ClearView(view, view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    DrawScene(view, ViewVariant(view));
}

void Backend::RenderToScreen(const ViewData& view) {
    if (view.shadow.enabled) RenderShadowMap(view);
    Times().Mark(PassTimes::kShadow);
    const float sx = static_cast<float>(picture_.width) / static_cast<float>(frame_.screenWidth);
    const float sy = static_cast<float>(picture_.height) / static_cast<float>(frame_.screenHeight);
    // View rectangles are given in window pixels and scaled to the picture's. At half scale, the
    // right half of a 1920 by 1080 window, starting at x 960, becomes x 480 with a size of 480 by
    // 540.
    const int x = static_cast<int>(std::lround(view.viewportX * sx));
    const int y = static_cast<int>(std::lround(view.viewportY * sy));
    const int w = std::max(1, static_cast<int>(std::lround(view.viewportWidth * sx)));
    const int h = std::max(1, static_cast<int>(std::lround(view.viewportHeight * sy)));
    // A camera drawn over others draws straight into the picture, so the effects already applied to
    // it stay; the base cameras use the multisampled buffers when there are any.
    const bool overlay =
        view.clearFlags == CameraClearFlags::Depth || view.clearFlags == CameraClearFlags::Nothing;
    const bool multisampled = picture_.samples > 1 && !overlay;
    const bool dof = view.postProcessing && !overlay && view.post.depthOfField && DofVisible(view);
    // A camera that keeps the depth drawn before it needs the base camera's depth in the picture.
    // So does a second base camera, whose rectangle replaces the pending one.
    if ((overlay && view.clearFlags == CameraClearFlags::Nothing) || multisampled) ResolvePendingDepth();
    const bool clearsAll =
        (view.clearFlags == CameraClearFlags::SolidColor || view.clearFlags == CameraClearFlags::Skybox) &&
        x == 0 && y == 0 && w == picture_.width && h == picture_.height;
    // When this camera's own clear covers the whole picture, the separate one is skipped. The flag
    // is set either way, so that neither a later camera nor EndFrame wipes what is drawn here.
    if (!clearsAll) ClearPicture();
    pictureCleared_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? picture_.msaaFbo : picture_.fbo);
    glViewport(x, y, w, h);
    ClearView(view, x, y, w, h);
    DrawScene(view, ViewVariant(view));
    if (multisampled) {
        // Averages the samples into the plain picture, which the effects and EndFrame read. A
        // multisampled blit cannot scale, so both rectangles are the same.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture_.fbo);
        glBlitFramebuffer(x, y, x + w, y + h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // The depth is copied only when something reads it: a full-size copy of every sample costs.
        depthPending_ = true;
        depthRect_[0] = x, depthRect_[1] = y, depthRect_[2] = w, depthRect_[3] = h;
        if (dof) ResolvePendingDepth();
    }
    Times().Mark(PassTimes::kScene);
    // The full-screen passes must not be rejected by the scene's depth or culled by their winding.
    // DrawScene turns both back on for the next view.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (view.postProcessing && !overlay) {
        // Depth of field runs first, so bloom gathers its bright parts from the blurred picture.
        if (dof) RunDepthOfField(view, x, y, w, h);
        Times().Mark(PassTimes::kDof);
        if (view.post.bloom && view.post.bloomIntensity > 0) RunBloom(view);
        Times().Mark(PassTimes::kBloom);
    }
}

// Copies the last multisampled camera's depth into the picture, once, and only within its
// rectangle. Depth can be blitted only with nearest filtering. It changes the framebuffer
// bindings, so callers bind their own target afterwards.
void Backend::ResolvePendingDepth() {
    if (!depthPending_) return;
    depthPending_ = false;
    const int* r = depthRect_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_.msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture_.fbo);
    glBlitFramebuffer(r[0], r[1], r[0] + r[2], r[1] + r[3], r[0], r[1], r[0] + r[2], r[1] + r[3],
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

// ---------------------------------------------------------------------------------------------
// Post-processing: quarter-size passes blended back over the picture

void Backend::RunBloom(const ViewData& view) {
    const ColorBuffer& glow = picture_.bloomGlow;
    if (!glow.fbo) return;
    Program& prefilter = Post(kBloomPrefilter);
    if (!prefilter.valid()) return;
    const PostSettings& post = view.post;

    // The bright parts, spread at a quarter of the size.
    Target(glow);
    prefilter.Use();
    BindUnit(0, picture_.color);
    prefilter.SetInt("uSource", 0);
    prefilter.SetVec2("uTexel", 1.0f / picture_.width, 1.0f / picture_.height);
    const float threshold = post.bloomThreshold;
    prefilter.SetFloat("uThreshold", threshold);
    // The knee is half the threshold, 0.45 for a threshold of 0.9, with a floor that keeps it
    // above zero when the threshold is 0.
    prefilter.SetFloat("uKnee", std::max(1e-3f, threshold * 0.5f));
    prefilter.SetFloat("uScatter", std::clamp(post.bloomScatter, 0.05f, 0.95f));
    Fullscreen();

    // The glow is added to the tone-mapped picture, where a little light already shows a lot.
    // (Adding it in the copy to the window instead costs more than this pass: the plain copy has a
    // fast path in software GL.)
    Program& applyProgram = Post(kBloomApply);
    if (applyProgram.valid()) {
        glBindFramebuffer(GL_FRAMEBUFFER, picture_.colorOnlyFbo);
        glViewport(0, 0, picture_.width, picture_.height);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        applyProgram.Use();
        BindUnit(0, glow.texture);
        applyProgram.SetInt("uBloom", 0);
        // Dividing by kBloomStored brings back the brightness held down in the eight-bit glow.
        // With the constants as they are, the tint is scaled by 1.2 times the intensity, so 0.5
        // adds 0.6 of the stored glow.
        const Vector3 color = post.bloomTint * (post.bloomIntensity * kBloomGain / kBloomStored);
        applyProgram.SetVec3("uBloomColor", &color[0]);
        Fullscreen();
        glDisable(GL_BLEND);
    }
    glActiveTexture(GL_TEXTURE0);
}

void Backend::SetLensUniforms(Program& program, const ViewData& view, int heightPixels) {
    const PostSettings& post = view.post;
    const float focal = post.focalLength / 1000.0f;
    // Keeps the focus beyond the focal length, so that focus - focal below stays positive.
    const float focus = std::max(post.focusDistance, focal * 1.05f);
    const float apertureDiameter = focal / std::max(1.0f, post.aperture);
    // The thin-lens blur in pixels for a point far behind the focus. A 50 mm lens at f/2 focused
    // at 5 m gives 0.025 * 0.05 / (0.024 * 4.95), about 0.0105 of the height, or 11 pixels of
    // 1080. An orthographic view gets 0, which means no blur.
    const float scale =
        apertureDiameter * focal / (kSensorHeight * (focus - focal)) * static_cast<float>(heightPixels);
    program.SetInt("uDepth", 3);
    program.SetVec2("uClip", std::max(1e-4f, view.nearClip), view.farClip);
    program.SetInt("uOrtho", view.orthographic ? 1 : 0);
    const float lens[3] = {view.orthographic ? 0.0f : scale, focus,
                           kMaxBlurShare * static_cast<float>(heightPixels)};
    program.SetVec3("uLens", lens);
}

bool Backend::DofVisible(const ViewData& view) const {
    const PostSettings& post = view.post;
    if (!post.depthOfField || view.orthographic) return false;
    // The blur is k (z - P) / z: largest at the nearest distance things are usually seen from (half
    // a metre) or far away. Below a pixel and a half it is not worth the passes.
    const float focal = post.focalLength / 1000.0f;
    const float focus = std::max(post.focusDistance, focal * 1.05f);
    // The same lens formula as in SetLensUniforms; the two must change together or this test would
    // judge a different blur from the one drawn. A 10 mm lens at f/16 focused at 2 m on 1080 lines
    // has k near 0.14, and at half a metre the blur is about 0.42 pixels, so the passes are
    // skipped.
    const float k = focal / std::max(1.0f, post.aperture) * focal / (kSensorHeight * (focus - focal)) *
                    static_cast<float>(picture_.height);
    const float nearest = std::max(0.5f, view.nearClip);
    const float blur = std::max(std::fabs(k * (nearest - focus) / nearest),
                                std::fabs(k * (view.farClip - focus) / view.farClip));
    return blur >= 1.5f;
}

void Backend::RunDepthOfField(const ViewData& view, int x, int y, int width, int height) {
    Program& prepare = Post(kDofPrepare);
    Program& gather = Post(kDofGather);
    Program& apply = Post(kDofApply);
    // Checked for all three before anything is drawn, so a program that failed leaves the picture
    // as it was.
    if (!prepare.valid() || !gather.valid() || !apply.valid()) return;
    // Stays on unit 3 for both the prepare and the apply pass, matching uDepth in SetLensUniforms,
    // while unit 0 changes from pass to pass.
    BindUnit(3, picture_.depth);
    Target(picture_.dofPrepare);
    prepare.Use();
    BindUnit(0, picture_.color);
    prepare.SetInt("uSource", 0);
    prepare.SetVec2("uTexel", 1.0f / picture_.width, 1.0f / picture_.height);
    SetLensUniforms(prepare, view, picture_.height);
    Fullscreen();

    Target(picture_.dofBlur);
    gather.Use();
    BindUnit(0, picture_.dofPrepare.texture);
    gather.SetInt("uSource", 0);
    gather.SetVec2("uTexel", 1.0f / picture_.dofPrepare.width, 1.0f / picture_.dofPrepare.height);
    Fullscreen();

    // The apply pass samples the picture's depth, which must not be attached to the framebuffer
    // being drawn to at the same time. Blending by alpha leaves the sharp picture wherever the
    // pass writes an alpha of 0.
    glBindFramebuffer(GL_FRAMEBUFFER, picture_.colorOnlyFbo);
    glViewport(x, y, width, height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    apply.Use();
    BindUnit(0, picture_.dofBlur.texture);
    apply.SetInt("uDof", 0);
    SetLensUniforms(apply, view, picture_.height);
    // The camera's rectangle as shares of the picture, for finding the matching place in textures
    // that cover all of it. A view on the right half gives (0.5, 0, 0.5, 1).
    const float rect[4] = {static_cast<float>(x) / picture_.width, static_cast<float>(y) / picture_.height,
                           static_cast<float>(width) / picture_.width,
                           static_cast<float>(height) / picture_.height};
    apply.SetVec4("uRect", rect);
    Fullscreen();
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
}

// ---------------------------------------------------------------------------------------------
// Read-back

Image Backend::ReadScreen() {
    Image image(frame_.screenWidth, frame_.screenHeight);
    if (contextLost()) return image;
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(bound));
    // GL returns the bottom row first, while the image is wanted with its top row first. Alpha is
    // then set to opaque, because a window's alpha says nothing about the picture.
    image.FlipVertically();
    for (std::size_t i = 3; i < image.pixels().size(); i += 4) image.pixels()[i] = 255;
    return image;
}

Image Backend::ReadTexture(const RenderTexture& texture) {
    const auto it = targets_.find(&texture);
    // Targets are found by address, which a new texture may share with one destroyed earlier. The
    // expired check keeps such a texture from being given the old one's pixels.
    if (contextLost() || it == targets_.end() || it->second.source.expired())
        return Image(texture.width(), texture.height());
    const GpuTarget& target = it->second;
    Image image(target.width, target.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.FlipVertically();
    return image;
}

}  // namespace nw::gl
