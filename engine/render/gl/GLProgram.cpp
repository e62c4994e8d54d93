/*
 * Turns a pair of GLSL sources into a linked program and sets its uniforms by name. The
 * constructor compiles both stages, links them and stores the GL name only when every step worked,
 * so a nonzero id_ always means a usable program. The setters look a location up through the cache
 * and write to whichever program is current, so Use has to come before them.
 */
#include <epoxy/gl.h>

#include "engine/render/gl/GLProgram.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace nw::gl {

namespace {

// Returns the shader's name, or 0 after logging the driver's message. The header must come first
// because GLSL accepts nothing but comments and blank space before #version, so the sources carry
// no version line themselves.
unsigned Compile(const std::string& program, GLenum stage, const char* source, std::string_view defines) {
    const std::string header = "#version 330 core\n" + std::string(defines);
    const char* parts[] = {header.c_str(), source};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // One char more than GL reports, so the text ends in a zero even when the reported length
        // is 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error("render: the " + program + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader does not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program::Program(std::string name, const char* vertex, const char* fragment, std::string_view defines)
    : name_(std::move(name)) {
    const unsigned vs = Compile(name_, GL_VERTEX_SHADER, vertex, defines);
    // The fragment stage is skipped once the vertex stage has failed, so one bad program logs one
    // error.
    const unsigned fs = vs ? Compile(name_, GL_FRAGMENT_SHADER, fragment, defines) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting here only drops our reference: the shaders live on while attached and go when the
    // program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        Log::Error("render: the " + name_ + " shader does not link: " + log.data());
        glDeleteProgram(program);
        return;
    }
    id_ = program;
}

Program::~Program() {
    // After Abandon id_ is 0, so no GL call is made for a context that no longer exists.
    if (id_) glDeleteProgram(id_);
}

void Program::Use() const { glUseProgram(id_); }

int Program::Location(const char* name) {
    if (!id_) return -1;
    auto it = locations_.find(name);
    // A missing name is cached as -1 too, so an unused uniform costs one GL query, and glUniform
    // ignores location -1.
    if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(id_, name)).first;
    return it->second;
}

void Program::SetInt(const char* name, int value) { glUniform1i(Location(name), value); }
void Program::SetFloat(const char* name, float value) { glUniform1f(Location(name), value); }
void Program::SetVec2(const char* name, float x, float y) { glUniform2f(Location(name), x, y); }
void Program::SetVec3(const char* name, const float* xyz) { glUniform3fv(Location(name), 1, xyz); }
void Program::SetVec4(const char* name, const float* xyzw) { glUniform4fv(Location(name), 1, xyzw); }
void Program::SetMat3(const char* name, const float* m) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, m);
}
void Program::SetMat4(const char* name, const float* m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, m);
}

}  // namespace nw::gl
