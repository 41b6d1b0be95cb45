/*
 * Builds an OpenGL program from a vertex and a fragment source, logging what fails. A failed link
 * leaves id_ at 0, which the destructor and move assignment treat as nothing to delete. A GL
 * context must be current whenever a program is built or deleted.
 */
#include "platform/sdl/GlProgram.h"

#include <vector>

#include "platform/base/Log.h"

namespace sg::desktop {
namespace {

GLuint Compile(const char* name, GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so text is a valid empty string when the driver gives no log.
        std::vector<char> text(static_cast<size_t>(len > 0 ? len : 1));
        glGetShaderInfoLog(s, static_cast<GLsizei>(text.size()), nullptr, text.data());
        Log::Write(std::string("gl: the ") + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader does not compile: " + text.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Compiled even if the vertex shader failed, so one run logs the errors of both.
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[1024] = {};
            glGetProgramInfoLog(id_, sizeof text, nullptr, text);
            Log::Write(std::string("gl: the ") + name + " shaders do not link: " + text);
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // GL keeps an attached shader until its program goes, so a linked program is unaffected.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    if (this != &o) {
        if (id_) glDeleteProgram(id_);
        // The source gives up its id, or both objects would delete the same program.
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

}  // namespace sg::desktop
