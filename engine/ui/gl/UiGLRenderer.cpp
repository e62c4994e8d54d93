/*
 * Replays prepared interface draw lists through one shader program and one set of buffers.
 * CreateUiRenderer hands out a Renderer, whose constructor builds the GL objects and so needs a
 * current context. Render uploads a list's vertices and indices, then for its commands resolves
 * the texture index through TextureFor, sets the scissor and draws. Textures are uploaded when
 * first met and cached between frames, found by address and refreshed by version. The destructor
 * frees the GL objects unless the context went first.
 */
#include "engine/ui/gl/UiGLRenderer.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace nw::ui::gl {
namespace {

// On a 1280 by 720 screen the pixel (320, 180) becomes (-0.5, 0.5): a quarter of the way from the
// left and from the top.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    // Screen pixels, y down, to clip space.
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The texel multiplies the vertex colour, so a solid shape can share the atlas texture by sampling
// a white texel.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// A failed compile is logged, cut to what the buffer holds, and the shader's name is still
// returned, so the constructor carries on.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("interface shader: ") + log);
    }
    return shader;
}

class Renderer final : public UiRenderer {
public:
    // tracksContext_ records whether a live token came in, because an empty weak_ptr later reads
    // as expired too and the destructor must tell the two apart. Its initializer reads
    // contextAlive_, which therefore has to stay declared first.
    explicit Renderer(std::weak_ptr<void> contextAlive)
        : contextAlive_(std::move(contextAlive)), tracksContext_(contextAlive_.lock() != nullptr) {
        const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        // Attached shaders are merely marked for deletion here and go away with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        screenLocation_ = glGetUniformLocation(program_, "uScreen");
        textureLocation_ = glGetUniformLocation(program_, "uTexture");

        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
        // The vertex array records the index buffer binding and the attribute pointers, so it must
        // be bound before them. The pointers also capture the vertex buffer bound at that moment.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        // Normalized bytes: 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));
        glBindVertexArray(0);
    }

    ~Renderer() override {
        if (tracksContext_ && contextAlive_.expired()) return;  // gone with the context
        // A slot without an upload holds name 0, which glDeleteTextures ignores.
        for (auto& t : textures_) glDeleteTextures(1, &t.name);
        if (fontTexture_) glDeleteTextures(1, &fontTexture_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ebo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
    }

    void Render(const UiDrawData& data, const UiFontAtlasPixels& font) override {
        if (data.listCount == 0 || data.screenWidth <= 0 || data.screenHeight <= 0) return;
        // The atlas is uploaded once; later changes to the font's pixels are not picked up.
        if (!fontTexture_ && font.rgba) fontTexture_ = Upload(font.rgba, font.width, font.height);

        // Lists are in screen units while the scissor works in framebuffer pixels. The shader
        // scales with the viewport by itself, but the clip rects need these factors.
        GLint viewport[4] = {0, 0, data.screenWidth, data.screenHeight};
        glGetIntegerv(GL_VIEWPORT, viewport);
        const float sx = static_cast<float>(viewport[2]) / static_cast<float>(data.screenWidth);
        const float sy = static_cast<float>(viewport[3]) / static_cast<float>(data.screenHeight);

        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        // Alpha has its own factors so that the target gathers coverage: half-transparent over
        // empty leaves 0.5, where the colour factors would leave 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_SCISSOR_TEST);
        glUseProgram(program_);
        glUniform2f(screenLocation_, static_cast<float>(data.screenWidth),
                    static_cast<float>(data.screenHeight));
        glUniform1i(textureLocation_, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao_);
        // The array buffer binding is not part of the vertex array, and glBufferData below writes
        // to whatever is bound.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);

        for (int l = 0; l < data.listCount; ++l) {
            const UiDrawList& list = data.lists[static_cast<std::size_t>(l)];
            if (list.commands.empty()) continue;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                         list.vertices.data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint16_t)),
                         list.indices.data(), GL_STREAM_DRAW);
            for (const UiDrawCommand& cmd : list.commands) {
                const GLuint texture = TextureFor(data, cmd.texture);
                if (!texture) continue;  // a render texture not drawn yet
                const Vector4& c = cmd.clipRect;
                // Empty or inverted clips are dropped here, since glScissor rejects negative
                // sizes.
                if (c.z <= c.x || c.w <= c.y) continue;
                // GL measures the scissor from the bottom-left, so the clip's lower edge (c.w, y
                // down) gives the origin. With a 1280 by 720 screen on a 2560 by 1440 viewport at
                // 0, 0, the clip (100, 50, 300, 150) becomes origin (200, 1140) and size 400 by
                // 200.
                glScissor(
                    viewport[0] + static_cast<GLint>(c.x * sx),
                    viewport[1] + static_cast<GLint>((static_cast<float>(data.screenHeight) - c.w) * sy),
                    static_cast<GLsizei>((c.z - c.x) * sx + 0.5f),
                    static_cast<GLsizei>((c.w - c.y) * sy + 0.5f));
                glBindTexture(GL_TEXTURE_2D, texture);
                // vertexOffset is added to the 16-bit indices, which lets one list hold more than
                // 65536 vertices.
                glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount),
                                         GL_UNSIGNED_SHORT,
                                         reinterpret_cast<void*>(cmd.indexOffset * sizeof(std::uint16_t)),
                                         static_cast<GLint>(cmd.vertexOffset));
            }
        }
        // Depth testing and face culling stay off after this, so a later pass that wants them must
        // enable them.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
        glUseProgram(0);
    }

private:
    // The weak reference lets the cache notice a texture's end without keeping it alive.
    struct CachedTexture {
        std::weak_ptr<const Texture> source;
        const Texture* key = nullptr;
        std::uint64_t version = 0;
        GLuint name = 0;
    };

    // Leaves the new texture bound to the active unit, which is why Render binds its texture after
    // TextureFor.
    static GLuint Upload(const unsigned char* rgba, int width, int height) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Unpack settings are global GL state; these describe tightly packed rows whatever was set
        // before.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // Rows as stored: the first row is v = 0.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return name;
    }

    GLuint TextureFor(const UiDrawData& data, int index) {
        // Index 0 is the font atlas, and indices out of range fall back to it. The result is 0
        // while no atlas has been uploaded.
        if (index <= 0 || static_cast<std::size_t>(index) >= data.textures.size()) return fontTexture_;
        const UiTextureSource& source = data.textures[static_cast<std::size_t>(index)];
        if (source.renderTexture) return source.renderTexture->nativeTexture();
        const Texture* texture = source.texture.get();
        if (!texture) return fontTexture_;
        CachedTexture* slot = nullptr;
        // The address alone is not enough, as a new texture may be allocated where a dead one was.
        for (auto& t : textures_)
            if (t.key == texture && t.source.lock().get() == texture) slot = &t;
        if (!slot) {
            for (auto& t : textures_)  // reuse the slot of a texture that is gone
                if (t.source.expired()) slot = &t;
            if (!slot) slot = &textures_.emplace_back();
            slot->source = source.texture;
            slot->key = texture;
            slot->version = 0;
        }
        // The old GL texture may belong to the slot's previous owner; either way it is deleted
        // before the current pixels go up under a new name.
        if (slot->version != texture->version()) {
            if (slot->name) glDeleteTextures(1, &slot->name);
            const Image& image = texture->image();
            slot->name = Upload(image.pixels().data(), image.width(), image.height());
            slot->version = texture->version();
        }
        return slot->name;
    }

    std::weak_ptr<void> contextAlive_;
    bool tracksContext_ = false;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0, fontTexture_ = 0;
    GLint screenLocation_ = -1, textureLocation_ = -1;
    std::vector<CachedTexture> textures_;
};

}  // namespace

std::unique_ptr<UiRenderer> CreateUiRenderer(std::weak_ptr<void> contextAlive) {
    return std::make_unique<Renderer>(std::move(contextAlive));
}

}  // namespace nw::ui::gl
