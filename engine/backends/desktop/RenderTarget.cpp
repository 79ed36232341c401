// An off-screen framebuffer: a colour texture and a depth buffer of one size.
#include "engine/backends/desktop/RenderTarget.h"

#include <fmt/format.h>

#include <utility>

#include "engine/Log.h"

namespace engine {

// Owns the GL names of a framebuffer, its colour texture and an optional depth-stencil buffer,
// with 0 meaning none is held. Create leaves the object either complete or empty, Destroy empties
// it, and a move hands the names over so that each has a single owner. Whatever frees a filled
// target, including its destructor and an assignment over it, needs the GL context current.
RenderTarget::RenderTarget(RenderTarget&& other) noexcept {
    *this = std::move(other);
}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    if (this != &other) {
        // Overwriting the names without this would leak the old objects. The zeros left in other
        // keep its destructor from deleting what was moved.
        Destroy();
        _framebuffer = std::exchange(other._framebuffer, 0);
        _color = std::exchange(other._color, 0);
        _depth = std::exchange(other._depth, 0);
        _width = std::exchange(other._width, 0);
        _height = std::exchange(other._height, 0);
    }
    return *this;
}

bool RenderTarget::Create(int width, int height, bool withDepth) {
    // Done before the size check, so a refused size also leaves the target empty.
    Destroy();
    if (width <= 0 || height <= 0) {
        Debug::LogWarning(
            fmt::format("RENDER: a render target of {}x{} cannot exist", width, height));
        return false;
    }
    // The caller's framebuffer binding is put back below; the texture and renderbuffer bindings
    // are left changed.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  _depth);
    }
    // The check looks at the bound framebuffer, so it has to come before the old binding returns.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    _width = width;
    _height = height;
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogWarning(fmt::format("RENDER: render target {}x{} is incomplete (0x{:x})", width,
                                      height, status));
        Destroy();
        return false;
    }
    return true;
}

// Zeroing the names makes a repeated call do nothing.
void RenderTarget::Destroy() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_color) glDeleteTextures(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
    _width = _height = 0;
}

}  // namespace engine
