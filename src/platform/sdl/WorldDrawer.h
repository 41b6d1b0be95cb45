#pragma once
#include <array>
#include <vector>

#include "platform/core/Color.h"
#include "platform/media/Lighting.h"
#include "platform/media/MeshRenderer.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/Mat4.h"
#include "platform/sdl/ParticleSprite.h"
#include "platform/sdl/Shaders.h"
#include "platform/sdl/ShadowMap.h"

namespace sg {
class Camera;
class GameObject;
class Scene;
}  // namespace sg

namespace sg::desktop {

class SpriteAtlas;
class TextCache;

// Draws the world through a camera, in the scene's light (WorldLighting): first the sun's view of
// the shapes that throw shadows into the shadow map, then every drawn MeshRenderer as its built-in
// shape in its material, lit by the sun and the sky's and ground's ambient light, shadowed and
// hazed; then the sky where no shape is; then the SpriteRenderers and TextMeshes as tinted quads
// and every live particle as a soft dot facing the camera. Each shape's mesh is built once; an
// object is one instance of its shape's mesh, and the opaque shapes of one kind (and one
// handedness: mirrored ones wind the other way) draw in one call in each pass. Opaque shapes draw
// first; see-through ones (alpha below 1), sprites, world texts and particles after them, all
// together farthest first, so smoke in front of a see-through shape covers it and smoke behind it
// shows through. A scene without a sun or an environment keeps the plain look: a flat ambient, the
// camera's background, no shadow and no haze.
class WorldDrawer {
  public:
    // The atlas texture is the UI's; the world sprites draw from it too.
    WorldDrawer(const SpriteAtlas& atlas, GLuint atlasTexture, TextCache& texts);
    ~WorldDrawer();
    WorldDrawer(const WorldDrawer&) = delete;
    WorldDrawer& operator=(const WorldDrawer&) = delete;

    bool Ok() const {
        for (const MeshProgram& m : meshPrograms_)
            if (!m.program.Ok()) return false;
        return quadProgram_.Ok() && shadowProgram_.Ok() && skyProgram_.Ok();
    }
    // Draws the scene into the camera's part of a screen of the given pixel size (clearing it
    // with the camera's background colour).
    void Draw(Scene& scene, const Camera& camera, int screenW, int screenH);

    // Texels along each side of the sun's shadow map: on the desktop about a sixth of a unit each
    // over the city's view; in the browser half as many, which the tests' software GL draws in
    // time (a phone's small screen shows no more detail).
#ifdef __EMSCRIPTEN__
    static constexpr int kShadowMapSize = 512;
#else
    static constexpr int kShadowMapSize = 1024;
#endif
    // The most pixels the world is drawn at: a phone's browser (three pixels a point) draws it at
    // about the reference canvas's and stretches it, a desktop window only past 2560 x 1440.
#ifdef __EMSCRIPTEN__
    static constexpr double kMaxWorldPixels = 1280.0 * 720.0;
#else
    static constexpr double kMaxWorldPixels = 2560.0 * 1440.0;
#endif

    int LastDrawCalls() const {
        return drawCalls_;
    }

  private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    struct QuadVertex {
        float x, y, z, u, v, r, g, b, a;
    };
    // The camera's part of the screen, in pixels from the bottom-left corner.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // One MeshRenderer as it is drawn this frame: its world placement and its distance to the eye.
    struct MeshItem {
        const MeshRenderer* mesh;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        float distance;
        bool castsShadow;
        bool mirrored;  // an odd number of negative scales: its triangles wind the other way
    };
    // What the mesh shaders read for each object, one instance of its shape.
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float emission[4];  // rgb, and the pattern
        float material[4];  // specular, rim, the pattern's cell, unused
        float patternColor[4];
    };
    // A sprite, a world text or a particle: a textured quad in world space, ready for the vertex
    // buffer. Additive ones add their light to what is behind instead of covering it.
    struct Quad {
        GLuint texture = 0;
        float distance = 0;
        bool additive = false;
        QuadVertex v[4];
    };
    // One see-through thing in the back-to-front order: a mesh of the see-through list or a quad.
    struct Layer {
        float distance;
        bool mesh;
        unsigned index;
    };
    // What a quad shows: its size in the object's units before scaling, the point of it that sits
    // on the object's position (0..1 across and up), its texture rectangle and its tint.
    struct QuadFace {
        GLuint texture;
        float width, height;
        float pivotX, pivotY;
        float u0, v0, u1, v1;
        Color color;
    };

    // The camera's viewport on a screen of the given size; false when it covers no pixel.
    static bool CameraRect(const Camera& camera, int screenW, int screenH, PixelRect& rect);
    // Clears the camera's part of the screen to its background and points the viewport at it.
    static void ClearCameraRect(const Camera& camera, const PixelRect& rect);
    // World to clip space through the camera (unusable clip planes or field of view fall back to
    // the defaults).
    static Mat4 ViewProjection(const Camera& camera, const PixelRect& rect);

    // The drawn, visible MeshRenderers with a usable scale, split into opaque and see-through, and
    // the world boxes of all of them and of those that throw shadows.
    static void CollectMeshes(Scene& scene, Vec3 eyePos, std::vector<MeshItem>& opaque,
                              std::vector<MeshItem>& clear, WorldBox& world, WorldBox& casters);
    // The sun's view into the shadow map; false when there is nothing to shadow.
    bool DrawShadowMap(const std::vector<MeshItem>& opaque, const Camera& camera, const PixelRect& rect,
                       const WorldLighting& light, const WorldBox& world, const WorldBox& casters,
                       Mat4& shadowViewProj);
    // The sky where no opaque shape has been drawn.
    void DrawSky(const Camera& camera, const PixelRect& rect, const WorldLighting& light);
    // Opaque meshes grouped by handedness and shape, those that throw shadows first in each group,
    // nearest first within that (what is behind them then costs no shading).
    static void SortOpaque(std::vector<MeshItem>& opaque);
    // Uploads the instances of the opaque meshes, then of the see-through ones, in their order.
    void UploadInstances(const std::vector<MeshItem>& opaque, const std::vector<MeshItem>& clear);
    // Binds a shape's vertex array with its per-object attributes starting at instance `first`.
    void PointInstances(int shape, size_t first);
    // Draws the opaque meshes in runs of one shape and handedness; with `shadowPass`, only the
    // runs' shadow casters.
    void DrawOpaqueRuns(const std::vector<MeshItem>& opaque, bool shadowPass);
    // Depth test, back-face culling, the mesh program and the light.
    void BeginMeshPass(const WorldLighting& light, Vec3 eye, Vec3 fogColor, bool shadowed,
                       const Mat4& shadowViewProj, const Mat4& viewProj);

    // See-through meshes and every quad, farthest first, blended and without writing depth so
    // they never hide each other; meshes and quads take turns with their own programs.
    // The see-through meshes' instances follow the opaque ones' (from `firstClear`).
    void DrawSeeThrough(const std::vector<MeshItem>& clear, size_t firstClear, const std::vector<Quad>& quads,
                        const Mat4& viewProj);

    void CollectSprites(Scene& scene, Vec3 eyePos, std::vector<Quad>& quads) const;
    void CollectWorldTexts(Scene& scene, Vec3 eyePos, std::vector<Quad>& quads);
    // Adds the quad of a face placed on an object (nothing when the object's scale is unusable).
    static void AddQuad(const GameObject& object, Vec3 eyePos, const QuadFace& face,
                        std::vector<Quad>& quads);
    // Each live particle of the shown systems as a quad facing the camera (eyeRotation).
    void CollectParticles(Scene& scene, Vec3 eyePos, Quat eyeRotation, std::vector<Quad>& quads) const;
    // The quads of layers [begin, end) in their order, one draw call for each run that shares a
    // texture and a way of blending.
    void DrawQuads(const std::vector<Quad>& quads, const std::vector<Layer>& layers, size_t begin, size_t end,
                   const Mat4& viewProj);
    // Turns depth, culling and the scissor off again and gives the viewport the whole screen back.
    static void EndDraw(int screenW, int screenH);

    const SpriteAtlas& atlas_;
    GLuint atlasTexture_;
    TextCache& texts_;
    // The lit mesh program of each fragment variant (Shaders.h), with its uniforms.
    struct MeshProgram {
        GlProgram program;
        GLint uViewProj = -1, uSun = -1, uSunLight = -1, uSkyAmbient = -1, uGroundAmbient = -1, uEye = -1,
              uFogColor = -1, uFog = -1, uShadowStrength = -1, uShadowMatrix = -1, uShadowMap = -1,
              uTime = -1;
    };
    std::array<MeshProgram, kMeshVariants> meshPrograms_;
    bool shadowedPass_ = false;  // this frame's lit pass uses the shadowed variants
    // Uses the lit program for a mesh's pattern (and this frame's shadows); -1 none bound yet.
    void UseMeshProgram(const MeshRenderer& mesh, int& bound);
    GlProgram quadProgram_;
    GlProgram shadowProgram_;
    GlProgram skyProgram_;
    ParticleSprite particleSprite_;
    ShadowMap shadowMap_;
    // The mesh program's uniforms, per object and per frame.
    GLint uShadowViewProj_ = -1;
    GLuint instanceVbo_ = 0;
    // The smaller picture the world draws into on a screen past kMaxWorldPixels, and where the
    // world's passes draw this frame (0: the screen).
    bool ResizeWorldTarget(int w, int h);
    GLuint worldFramebuffer_ = 0, worldBuffers_[2] = {0, 0};
    int worldW_ = 0, worldH_ = 0;
    bool worldTargetFailed_ = false;
    GLuint target_ = 0;
    std::vector<Instance> instances_;
    GLint uSkyForward_ = -1, uSkyRight_ = -1, uSkyUp_ = -1, uSkyTop_ = -1, uSkyHorizon_ = -1, uSkyBelow_ = -1,
          uSkyToSun_ = -1, uSkySunLight_ = -1, uSkyGlow_ = -1;
    GLuint skyVao_ = 0, skyVbo_ = 0;
    GLint uQuadViewProj_ = -1, uQuadTex_ = -1;
    std::array<Mesh, kPrimitiveShapeCount> meshes_{};
    GLuint quadVao_ = 0, quadVbo_ = 0;
    std::vector<QuadVertex> quadVertices_;
    int drawCalls_ = 0;
};

}  // namespace sg::desktop
