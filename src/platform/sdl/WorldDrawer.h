#pragma once
#include <array>
#include <vector>

#include "platform/sdl/GlProgram.h"
#include "platform/sdl/Mat4.h"

namespace sg {
class Camera;
class Scene;
}  // namespace sg

namespace sg::desktop {

class SpriteAtlas;
class TextCache;

// Draws the world through a camera: every drawn MeshRenderer as its built-in shape in a flat
// colour under one sun and an ambient light, then the SpriteRenderers and TextMeshes as tinted
// quads. Each shape's mesh is built once; an object costs one set of uniforms and one draw call.
// Opaque shapes draw first; see-through ones (alpha below 1), sprites and world texts after them,
// farthest first.
class WorldDrawer {
  public:
    // The atlas texture is the UI's; the world sprites draw from it too.
    WorldDrawer(const SpriteAtlas& atlas, GLuint atlasTexture, TextCache& texts);
    ~WorldDrawer();
    WorldDrawer(const WorldDrawer&) = delete;
    WorldDrawer& operator=(const WorldDrawer&) = delete;

    bool Ok() const { return meshProgram_.Ok() && quadProgram_.Ok(); }
    // Draws the scene into the camera's part of a screen of the given pixel size (clearing it
    // with the camera's background colour).
    void Draw(Scene& scene, const Camera& camera, int screenW, int screenH);

    // The direction the sunlight travels, in world space, and how bright it and the ambient are.
    static Vec3 SunDirection();
    static constexpr float kAmbient = 0.55f;
    static constexpr float kSun = 0.5f;

    int LastDrawCalls() const { return drawCalls_; }

  private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    struct QuadVertex {
        float x, y, z, u, v, r, g, b, a;
    };

    const SpriteAtlas& atlas_;
    GLuint atlasTexture_;
    TextCache& texts_;
    GlProgram meshProgram_;
    GlProgram quadProgram_;
    GLint uMvp_ = -1, uNormal_ = -1, uColor_ = -1, uSun_ = -1, uLight_ = -1;
    GLint uQuadViewProj_ = -1, uQuadTex_ = -1;
    std::array<Mesh, 6> meshes_{};
    GLuint quadVao_ = 0, quadVbo_ = 0;
    std::vector<QuadVertex> quadVertices_;
    int drawCalls_ = 0;
};

}  // namespace sg::desktop
