// A compiled and linked GL shader program.
#include "engine/backends/desktop/GlProgram.h"

#include <fmt/format.h>

#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so a shader without a log gives an empty, terminated string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return std::string(text.data());
}

// The shaders are written once, in GLSL 3.30. WebGL2 takes GLSL ES 3.00, which differs from it in
// the version line and in asking for the precision of floats and shadow samplers.
std::string ForThisGl(const char* source) {
#ifdef UA_GLSL_ES
    constexpr std::string_view DESKTOP = "#version 330 core";
    std::string text(source);
    // GLSL wants the version line ahead of everything else, so it is swapped in place and the
    // precision lines follow it. A source that starts in any other way goes through unchanged.
    if (text.starts_with(DESKTOP)) {
        text.replace(0, DESKTOP.size(),
                     "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                     "precision highp sampler2D;\nprecision highp sampler2DShadow;");
    }
    return text;
#else
    return source;
#endif
}

// Returns 0 on failure, after logging which stage of which program failed; on success the caller
// owns the shader and has to delete it.
GLuint Compile(std::string_view name, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    // Held in a local because the pointer handed to GL points into it; GL copies the source during
    // glShaderSource.
    const std::string text = ForThisGl(source);
    const char* glsl = text.c_str();
    glShaderSource(shader, 1, &glsl, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Debug::LogWarning(fmt::format("RENDER: {} {} shader does not compile: {}", name,
                                      kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                                      ShaderLog(shader)));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    Destroy();
}

// Zeroing the handle makes a second call harmless and turns Valid() false.
void GlProgram::Destroy() {
    if (_program != 0) glDeleteProgram(_program);
    _program = 0;
}

// The old program goes first, so after a failed build the object holds none. Both stages are
// compiled before either is checked, so one attempt logs the errors of both.
bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    Destroy();
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs == 0 || fs == 0) {
        // One stage may have compiled while the other failed, and it would leak here.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes with the program, so this can
    // precede the link check and serve both outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program, length, nullptr, text.data());
        Debug::LogWarning(fmt::format("RENDER: {} shader does not link: {}", name, text.data()));
        glDeleteProgram(program);
        return false;
    }
    // Stored only once linked, so Valid() means a program that can be used.
    _program = program;
    return true;
}

}  // namespace engine
