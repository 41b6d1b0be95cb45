#pragma once
// OpenGL 3.3 core through the system headers (GL_GLEXT_PROTOTYPES comes from the build).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // the browser's WebGL2, which is OpenGL ES 3.0
#else
#include <GL/gl.h>
#include <GL/glext.h>
#endif

#include <string>

namespace sg::desktop {

// A linked vertex + fragment shader pair. Compile errors go to the log with the shader's name;
// a program that failed has id 0 and draws nothing.
class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    GlProgram& operator=(GlProgram&& o) noexcept;

    GLuint Id() const { return id_; }
    bool Ok() const { return id_ != 0; }
    GLint Uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

  private:
    GLuint id_ = 0;
};

}  // namespace sg::desktop
