// GPU copies of meshes, textures and render targets, made on first use and refreshed when their
// source changes; copies of sources that are gone are swept away now and then.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/GLBackend.h"

namespace nw::gl {

namespace {

// Compares control blocks instead of addresses. The caches are keyed by raw pointer, and a new
// object can be allocated where a dead one lay; its control block differs from the one the weak
// pointer still holds, so the stale entry is noticed. An entry just created holds an empty weak
// pointer and so never matches a live source.
template <class A, class B>
bool SameOwner(const std::weak_ptr<A>& a, const std::shared_ptr<B>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// Makes a filterable colour image with a framebuffer around it. Sizes are raised to at least 1,
// since a quarter of a 3-pixel picture would round down to 0 and leave the framebuffer incomplete.
// The new framebuffer and texture stay bound on return.
ColorBuffer MakeColorBuffer(int width, int height, GLenum format) {
    ColorBuffer b;
    b.width = std::max(1, width);
    b.height = std::max(1, height);
    glGenTextures(1, &b.texture);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), b.width, b.height, 0, GL_RGBA, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &b.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.texture, 0);
    return b;
}

// Resetting the struct clears the names, so a second release does nothing.
void Release(ColorBuffer& b) {
    if (b.fbo) glDeleteFramebuffers(1, &b.fbo);
    if (b.texture) glDeleteTextures(1, &b.texture);
    b = {};
}

// Checks the framebuffer bound at the moment, so it must be called before another one is bound.
bool Complete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Error(std::string("render: the ") + what + " framebuffer is incomplete");
    return false;
}

}  // namespace

// Returns the buffers of a mesh, uploading them again when the version or the owner has changed,
// or null when there is nothing to draw. The pointer leads into meshes_: adding other meshes
// leaves it valid, but Sweep may erase the entry once the mesh is gone.
const GpuMesh* Backend::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    GpuMesh& gpu = meshes_[mesh.get()];
    if (SameOwner(gpu.source, mesh) && gpu.version == mesh->version())
        return gpu.indexCount > 0 ? &gpu : nullptr;
    gpu.source = mesh;
    gpu.version = mesh->version();
    // Source and version are already recorded and the count stays 0 until the upload is done, so a
    // mesh rejected below is remembered as undrawable and not examined again until its version
    // changes.
    gpu.indexCount = 0;
    const auto& positions = mesh->vertices();
    const auto& triangles = mesh->triangles();
    const std::size_t n = positions.size();
    // An index past the last vertex would make the GPU read outside the vertex buffer, so one bad
    // index rejects the whole mesh.
    if (n == 0 || triangles.empty() ||
        std::any_of(triangles.begin(), triangles.end(), [n](std::uint32_t i) { return i >= n; }))
        return nullptr;
    std::vector<Vector3> normals = mesh->normals();
    // Normals that do not match the vertices one to one are recalculated on a copy, because the
    // source mesh is const.
    if (normals.size() != n) {
        Mesh copy;
        copy.SetVertices(positions);
        copy.SetTriangles(triangles);
        copy.RecalculateNormals();
        normals = copy.normals();
    }
    const auto& uv = mesh->uv();
    std::vector<float> interleaved;
    interleaved.reserve(n * 8);
    for (std::size_t i = 0; i < n; ++i) {
        // Missing texture coordinates become 0, so a short or empty uv list is never read past its
        // end.
        const Vector2 t = i < uv.size() ? uv[i] : Vector2(0);
        interleaved.insert(interleaved.end(), {positions[i].x, positions[i].y, positions[i].z, normals[i].x,
                                               normals[i].y, normals[i].z, t.x, t.y});
    }
    // A refreshed mesh keeps its GL names; glBufferData below replaces the contents.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // The index buffer's binding is part of the vertex array's state, so it has to happen while
    // the vertex array is bound, and the draw then needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint32_t)),
                 triangles.data(), GL_STATIC_DRAW);
    // Eight floats make 32 bytes a vertex: position at byte 0, normal at 12, texture coordinates
    // at 24. Locations 0 to 2 must agree with the layout lines of the lit vertex shader.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // Unbinding keeps later buffer bindings from changing this mesh's vertex array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(triangles.size());
    return &gpu;
}

// Uploads the texture if it is new or changed, then binds it with the sampler for its wrap and
// filter. The texture goes to the active unit but the sampler to unit 0, so unit 0 must be the
// active one when this is called.
void Backend::BindTexture(const std::shared_ptr<const Texture>& texture) {
    GpuTexture& gpu = textures_[texture.get()];
    if (!SameOwner(gpu.source, texture) || gpu.version != texture->version()) {
        gpu.source = texture;
        gpu.version = texture->version();
        gpu.filter = texture->filterMode;
        gpu.wrap = texture->wrapMode;
        const Image& image = texture->image();
        if (!image.empty()) {
            if (!gpu.id) glGenTextures(1, &gpu.id);
            // Texture coordinates start at the bottom of the picture; the image's rows at the top.
            Image flipped = image;
            flipped.FlipVertically();
            // Values are stored as the square root of their linear value, which the shader squares:
            // nearly the precision of sRGB in the darks without the cost of decoding it per texel.
            const auto table = [](bool srgb) {
                std::array<std::uint8_t, 256> t{};
                for (int i = 0; i < 256; ++i) {
                    // For example, an sRGB byte of 128 is about 0.220 linear, whose root 0.469 is
                    // stored as 119. A linear byte of 1 is stored as 16, which shows how many more
                    // steps the darks receive.
                    const double linear = srgb ? std::pow(i / 255.0, 2.2) : i / 255.0;
                    t[static_cast<std::size_t>(i)] =
                        static_cast<std::uint8_t>(std::lround(std::sqrt(linear) * 255.0));
                }
                return t;
            };
            // Built once, on the first upload, and shared by all textures after that.
            static const auto fromSrgb = table(true), fromLinear = table(false);
            const auto& encode = texture->srgb ? fromSrgb : fromLinear;
            auto& px = flipped.pixels();
            // Every fourth byte is alpha, which is not a colour and stays as it is.
            for (std::size_t i = 0; i < px.size(); ++i)
                if (i % 4 != 3) px[i] = encode[px[i]];
            glBindTexture(GL_TEXTURE_2D, gpu.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, flipped.pixels().data());
            // Only trilinear textures get mip levels. The filter was recorded in the same refresh,
            // so the mipmapped sampler chosen below meets a texture that has them.
            if (texture->filterMode == TextureFilter::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
        }
    }
    if (!gpu.id) {  // an empty image draws as white
        glBindTexture(GL_TEXTURE_2D, whiteTexture_);
        // Sampler 0 gives the white texture its own parameters back; a sampler left from the
        // previous draw would override them.
        glBindSampler(0, 0);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // These two indices follow the order in which EnsureSamplers fills the table, so both places
    // must change together.
    const int wrap = gpu.wrap == TextureWrap::Repeat ? 0 : 1;
    const int filter = gpu.filter == TextureFilter::Point ? 0 : gpu.filter == TextureFilter::Bilinear ? 1 : 2;
    glBindSampler(0, samplers_[wrap][filter]);
}

void Backend::EnsureSamplers() {
    if (samplers_[0][0]) return;
    // The table is one contiguous block of two by three names, so a single call fills all six.
    glGenSamplers(6, &samplers_[0][0]);
    for (int wrap = 0; wrap < 2; ++wrap)
        for (int filter = 0; filter < 3; ++filter) {
            const GLuint s = samplers_[wrap][filter];
            const GLint w = wrap == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, w);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, w);
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter == 0 ? GL_NEAREST : GL_LINEAR);
            // Minifying in the third column picks the nearest mip level and filters within it,
            // which reads four texels where blending two levels would read eight.
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER,
                                filter == 0   ? GL_NEAREST
                                : filter == 1 ? GL_LINEAR
                                              : GL_LINEAR_MIPMAP_NEAREST);
        }
}

// Returns the framebuffer of a camera's texture, built on first use and rebuilt from nothing when
// the version or the owner changes. After a rebuild the new framebuffer is left bound, while a
// cached one changes no binding, so callers have to bind the result themselves.
GpuTarget* Backend::TargetFor(const std::shared_ptr<RenderTexture>& texture) {
    GpuTarget& gpu = targets_[texture.get()];
    if (SameOwner(gpu.source, texture) && gpu.version == texture->version() && gpu.fbo) return &gpu;
    // Also reached when a new texture sits at the address of a dead one: the old objects must go
    // before the entry is cleared, or their names would be lost.
    if (gpu.fbo) {
        glDeleteFramebuffers(1, &gpu.fbo);
        glDeleteTextures(1, &gpu.color);
        glDeleteRenderbuffers(1, &gpu.depth);
    }
    gpu = {};
    gpu.source = texture;
    gpu.version = texture->version();
    gpu.width = texture->width();
    gpu.height = texture->height();
    glGenTextures(1, &gpu.color);
    glBindTexture(GL_TEXTURE_2D, gpu.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu.width, gpu.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Depth is a renderbuffer because it is only tested against here and never sampled, unlike the
    // picture's depth.
    glGenRenderbuffers(1, &gpu.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, gpu.width, gpu.height);
    glGenFramebuffers(1, &gpu.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
    if (!Complete("render texture")) return nullptr;
    // A rebuild makes a new GL name, so the render texture has to be told each time.
    texture->SetNativeTexture(gpu.color);
    return &gpu;
}

// Rebuilds the picture and everything derived from it when size or sample count changes; otherwise
// it returns at once. All parts are replaced together, so their sizes always agree. A rebuild ends
// with framebuffer 0 bound.
void Backend::EnsurePicture(int width, int height, int samples) {
    if (picture_.fbo && picture_.width == width && picture_.height == height && picture_.samples == samples)
        return;
    ReleasePicture();
    picture_.width = width;
    picture_.height = height;
    picture_.samples = samples;

    glGenTextures(1, &picture_.color);
    glBindTexture(GL_TEXTURE_2D, picture_.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenTextures(1, &picture_.depth);
    glBindTexture(GL_TEXTURE_2D, picture_.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Depths are read unfiltered, since the average of a near and a far depth belongs to no
    // surface.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &picture_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, picture_.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_.color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, picture_.depth, 0);
    Complete("picture");
    // Sampling a texture that is attached to the framebuffer being drawn has undefined results, so
    // passes that read the depth draw through this second framebuffer, which shares the colour but
    // has no depth.
    glGenFramebuffers(1, &picture_.colorOnlyFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, picture_.colorOnlyFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_.color, 0);
    Complete("picture colour");

    // The multisampled copies use the same formats and size as the textures, which
    // glBlitFramebuffer requires for resolving colour and depth into them.
    if (samples > 1) {
        glGenRenderbuffers(1, &picture_.msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, picture_.msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &picture_.msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, picture_.msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &picture_.msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, picture_.msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, picture_.msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, picture_.msaaDepth);
        Complete("multisampled picture");
    }

    // Bloom and the depth-of-field blur work at a quarter of the size: soft effects, and software
    // rasterisers pay for every pass.
    if (width >= 16 && height >= 16) picture_.bloomGlow = MakeColorBuffer(width / 4, height / 4, GL_RGBA8);
    // Half floats, because the alpha channel carries a blur radius that can be negative and larger
    // than 1.
    picture_.dofPrepare = MakeColorBuffer(width / 4, height / 4, GL_RGBA16F);
    picture_.dofBlur = MakeColorBuffer(width / 4, height / 4, GL_RGBA16F);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Backend::ReleasePicture() {
    if (picture_.fbo) glDeleteFramebuffers(1, &picture_.fbo);
    if (picture_.colorOnlyFbo) glDeleteFramebuffers(1, &picture_.colorOnlyFbo);
    if (picture_.color) glDeleteTextures(1, &picture_.color);
    if (picture_.depth) glDeleteTextures(1, &picture_.depth);
    if (picture_.msaaFbo) glDeleteFramebuffers(1, &picture_.msaaFbo);
    if (picture_.msaaColor) glDeleteRenderbuffers(1, &picture_.msaaColor);
    if (picture_.msaaDepth) glDeleteRenderbuffers(1, &picture_.msaaDepth);
    Release(picture_.bloomGlow);
    Release(picture_.dofPrepare);
    Release(picture_.dofBlur);
    picture_ = {};
}

// Reallocates the depth texture only when the resolution changes and keeps the GL names. When it
// does any work it leaves the shadow framebuffer and map bound.
void Backend::EnsureShadowMap(int resolution) {
    if (shadowMap_ && shadowResolution_ == resolution) return;
    if (!shadowMap_) {
        glGenTextures(1, &shadowMap_);
        glGenFramebuffers(1, &shadowFbo_);
    }
    shadowResolution_ = resolution;
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Together with the compare mode below, linear filtering makes one lookup blend the results of
    // four depth tests, giving a lit share between 0 and 1, which is what a sampler2DShadow
    // expects.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // With no colour attachment, drawing and reading colour are switched off so that the
    // framebuffer counts as complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    Complete("shadow map");
}

// Deletes the GL objects of sources that no longer exist. The maps hold weak pointers, so they
// never keep a mesh or texture alive, and this is where its GPU memory is returned. The context
// must be current, and pointers from MeshFor or TargetFor to erased entries are dead afterwards.
void Backend::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            // A mesh that was never uploaded has zero names here, which the glDelete calls ignore.
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.source.expired()) {
            glDeleteFramebuffers(1, &it->second.fbo);
            glDeleteTextures(1, &it->second.color);
            glDeleteRenderbuffers(1, &it->second.depth);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace nw::gl
