// A compiled and linked GL shader program.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace engine {

class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // A compile or link error is a "RENDER:" warning with the driver's log, and false.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    void Destroy();
    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* uniformName) const {
        return glGetUniformLocation(_program, uniformName);
    }
    bool Valid() const { return _program != 0; }

  private:
    GLuint _program = 0;
};

}  // namespace engine
