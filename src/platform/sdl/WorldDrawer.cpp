/*
 * Draws what one camera sees of a scene with OpenGL: shapes, sky, sprites, world texts and
 * particles. Draw runs the frame: it gathers the meshes into an opaque and a see-through list,
 * sorts the opaque one, and uploads both as a single instance buffer. The opaque list is then
 * drawn twice from that buffer, into the shadow map and into the picture, followed by the sky and
 * last the see-through things from far to near. The passes share GL state and address instances by
 * their place in the lists, so the order of the calls matters. A GL context must be current from
 * construction to destruction.
 */
#include "platform/sdl/WorldDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/PrimitiveMesh.h"
#include "platform/sdl/Shaders.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/TextMesh.h"

namespace sg::desktop {
namespace {

constexpr int kWorldTextPixels = 48;  // world texts are drawn at this size and scaled

// Where an anchor puts the object's position in the text block: (0, 0) bottom-left, (1, 1) top-right.
void AnchorPivot(TextAnchor a, float& px, float& py, LineAlign& align) {
    // The anchor's number counts along rows of three from the upper left: 5 gives column 2 and row
    // 1, so px is 1, py is 0.5 and the lines align right.
    const int i = static_cast<int>(a);
    const int col = i % 3, row = i / 3;  // rows: upper, middle, lower
    px = col * 0.5f;
    py = 1.0f - row * 0.5f;
    align = col == 0 ? LineAlign::Left : col == 1 ? LineAlign::Center : LineAlign::Right;
}

bool Usable(Vec3 s) {
    // A zero on one axis would flatten the object and leave its scale without an inverse. NaN
    // differs from zero, so it needs the finite test to be caught. Negative scales pass; they
    // mirror the object.
    return s.x != 0 && s.y != 0 && s.z != 0 && std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z);
}

// The world box of a shape placed with position, rotation and scale: its local box's centre carried
// over, and its half sizes along the turned and scaled axes added up.
WorldBox PlacedBox(PrimitiveShape shape, Vec3 position, Quat rotation, Vec3 scale) {
    const ShapeBox local = LocalBox(shape);
    const Vec3 centre = (local.min + local.max) * 0.5f, half = (local.max - local.min) * 0.5f;
    // The object's own axes as they lie in the world, each as long as its scale.
    const Vec3 axes[3] = {rotation * Vec3{scale.x, 0, 0}, rotation * Vec3{0, scale.y, 0},
                          rotation * Vec3{0, 0, scale.z}};
    const float h[3] = {half.x, half.y, half.z};
    Vec3 reach;
    // Taking absolute values gives the farthest extent on each world axis, whatever the signs of
    // rotation and scale. A cube with half sizes 0.5, scaled by (2, 1, 1) and turned 45 degrees
    // about Y, reaches 0.5 * 1.414 + 0.5 * 0.707 = 1.06 along world X.
    for (int i = 0; i < 3; ++i)
        reach = reach + Vec3{std::fabs(axes[i].x), std::fabs(axes[i].y), std::fabs(axes[i].z)} * h[i];
    // The local centre need not be the object's position, so it is scaled and turned like a
    // vertex.
    const Vec3 c = position + rotation * Vec3{centre.x * scale.x, centre.y * scale.y, centre.z * scale.z};
    WorldBox b;
    b.Add(c - reach);
    b.Add(c + reach);
    return b;
}

}  // namespace

WorldDrawer::WorldDrawer(const SpriteAtlas& atlas, GLuint atlasTexture, TextCache& texts)
    : atlas_(atlas),
      atlasTexture_(atlasTexture),
      texts_(texts),
      quadProgram_("world quad", ShaderText(ShaderId::QuadVertex), ShaderText(ShaderId::QuadFragment)),
      shadowProgram_("world shadow", ShaderText(ShaderId::ShadowVertex),
                     ShaderText(ShaderId::ShadowFragment)),
      skyProgram_("world sky", ShaderText(ShaderId::SkyVertex), ShaderText(ShaderId::SkyFragment)),
      shadowMap_(kShadowMapSize) {
    // A variant's number is twice its pattern, plus one when it reads the shadow map.
    // UseMeshProgram and BeginMeshPass rely on this numbering.
    for (int v = 0; v < kMeshVariants; ++v) {
        MeshProgram& m = meshPrograms_[v];
        const std::string name = "world mesh " + MeshFragmentFileName(v);
        const std::string fragment = MeshFragmentSource(v, kRuntimeTarget);
        m.program = GlProgram(name.c_str(), ShaderText(ShaderId::MeshVertex), fragment.c_str());
        // Uniform locations belong to one linked program, so they are looked up again for every
        // variant and kept beside it.
        m.uViewProj = m.program.Uniform("uViewProj");
        m.uSun = m.program.Uniform("uSun");
        m.uSunLight = m.program.Uniform("uSunLight");
        m.uSkyAmbient = m.program.Uniform("uSkyAmbient");
        m.uGroundAmbient = m.program.Uniform("uGroundAmbient");
        m.uEye = m.program.Uniform("uEye");
        m.uFogColor = m.program.Uniform("uFogColor");
        m.uFog = m.program.Uniform("uFog");
        m.uShadowStrength = m.program.Uniform("uShadowStrength");
        m.uShadowMatrix = m.program.Uniform("uShadowMatrix");
        m.uShadowMap = m.program.Uniform("uShadowMap");
        m.uTime = m.program.Uniform("uTime");
    }
    uShadowViewProj_ = shadowProgram_.Uniform("uViewProj");
    uSkyForward_ = skyProgram_.Uniform("uForward");
    uSkyRight_ = skyProgram_.Uniform("uRight");
    uSkyUp_ = skyProgram_.Uniform("uUp");
    uSkyTop_ = skyProgram_.Uniform("uTop");
    uSkyHorizon_ = skyProgram_.Uniform("uHorizon");
    uSkyBelow_ = skyProgram_.Uniform("uBelow");
    uSkyToSun_ = skyProgram_.Uniform("uToSun");
    uSkySunLight_ = skyProgram_.Uniform("uSunLight");
    uSkyGlow_ = skyProgram_.Uniform("uGlow");
    uQuadViewProj_ = quadProgram_.Uniform("uViewProj");
    uQuadTex_ = quadProgram_.Uniform("uTex");

    // One instance buffer serves all the shapes; UploadInstances refills it for each drawn frame.
    glGenBuffers(1, &instanceVbo_);
    for (int i = 0; i < kPrimitiveShapeCount; ++i) {
        const PrimitiveMesh m = PrimitiveMesh::Build(static_cast<PrimitiveShape>(i));
        Mesh& g = meshes_[i];
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        // The vertex array is bound first because it records the element buffer and the attribute
        // layout set below. Drawing later needs nothing but the vertex array.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m.vertices.size() * sizeof(PrimitiveMesh::Vertex)),
                     m.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint16_t)),
                     m.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(PrimitiveMesh::Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PrimitiveMesh::Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PrimitiveMesh::Vertex, normal)));
        g.count = static_cast<GLsizei>(m.indices.size());
        // The per-object attributes, one step per instance; PointInstances aims them.
        for (GLuint a = 2; a <= 12; ++a) {
            // Slots 2 to 5 hold the model matrix, 6 to 8 the normal matrix, and 9 to 12 colour,
            // emission, material and pattern colour.
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }

    // The quad buffer gets its layout here but no data yet; DrawQuads fills it batch by batch.
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, r)));

    // One triangle that covers the screen, for the sky.
    const float sky[6] = {-1, -1, 3, -1, -1, 3};
    // The long edge runs from (3, -1) to (-1, 3), through (1, 1), so the triangle just reaches the
    // far corner of clip space and has no seam across the picture.
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof sky, sky, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // Unbound so that an element buffer bound elsewhere later is not recorded in the sky's vertex
    // array.
    glBindVertexArray(0);
}

WorldDrawer::~WorldDrawer() {
    for (Mesh& g : meshes_) {
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
        glDeleteVertexArrays(1, &g.vao);
    }
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &skyVbo_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &instanceVbo_);
    // The framebuffer and its two renderbuffers are made together in ResizeWorldTarget, so one
    // test covers all three.
    if (worldFramebuffer_) {
        glDeleteFramebuffers(1, &worldFramebuffer_);
        glDeleteRenderbuffers(2, worldBuffers_);
    }
}

void WorldDrawer::Draw(Scene& scene, const Camera& camera, int screenW, int screenH) {
    drawCalls_ = 0;
    PixelRect screenRect;
    // A camera whose rectangle has no area draws nothing and leaves the GL state as it was.
    if (!CameraRect(camera, screenW, screenH, screenRect)) return;
    // On a screen of more pixels than the budget, the world draws into a smaller picture of its
    // own, which is then stretched over the screen; the interface stays at the screen's own pixels.
    target_ = 0;
    PixelRect rect = screenRect;
    const double pixels = static_cast<double>(screenW) * screenH;
    if (pixels > kMaxWorldPixels) {
        // The root spreads the reduction over both sides: a screen with four times the budget gets
        // a scale of 0.5, half the width and half the height. The casts below round down, which
        // keeps the product within the budget.
        const double scale = std::sqrt(kMaxWorldPixels / pixels);
        const int w = std::max(1, static_cast<int>(screenW * scale)),
                  h = std::max(1, static_cast<int>(screenH * scale));
        // CameraRect writes to rect even when it returns false, as it can when a thin view rounds
        // to nothing at the smaller size. The fallback therefore has to put the screen's rectangle
        // back.
        if (ResizeWorldTarget(w, h) && CameraRect(camera, w, h, rect))
            target_ = worldFramebuffer_;
        else
            rect = screenRect;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    const WorldLighting light = WorldLighting::Of(scene);
    const Vec3 eyePos = camera.gameObject().Position();
    const Mat4 viewProj = ViewProjection(camera, rect);

    std::vector<MeshItem> opaque, clear;
    WorldBox world, casters;
    // The lists must be final before anything is drawn: sorting after the upload would make
    // positions in the opaque list point at other objects' instances.
    CollectMeshes(scene, eyePos, opaque, clear, world, casters);
    SortOpaque(opaque);
    UploadInstances(opaque, clear);
    Mat4 shadowViewProj;
    // When this is false the matrix keeps its initial value, and the meshes are drawn with the
    // variants that read no shadow map.
    const bool shadowed =
        light.shadows && DrawShadowMap(opaque, camera, rect, light, world, casters, shadowViewProj);
    // Comes after the shadow pass, which turns the scissor test off. This sets the scissor and the
    // viewport for everything that follows in the picture.
    ClearCameraRect(camera, rect);
    // A camera that sees no world (a list or a menu over the scene's background) keeps its colour.
    const bool sky = light.drawSky && !opaque.empty();
    // With a sky, the fog takes the horizon's colour so that distant shapes fade into what is
    // behind them; without one, they fade into the cleared background.
    const Vec3 fogColor = sky ? light.skyHorizon : camera.backgroundColor;
    BeginMeshPass(light, eyePos, fogColor, shadowed, shadowViewProj, viewProj);
    glDisable(GL_BLEND);
    DrawOpaqueRuns(opaque, false);
    // Drawn after the opaque shapes so the depth test spares the pixels they cover, and before the
    // see-through things, which must blend over it.
    if (sky) DrawSky(camera, rect, light);

    std::vector<Quad> quads;
    CollectSprites(scene, eyePos, quads);
    CollectWorldTexts(scene, eyePos, quads);
    CollectParticles(scene, eyePos, camera.gameObject().Rotation(), quads);
    // The see-through instances lie behind the opaque ones in the buffer, so the first of them has
    // the index opaque.size().
    DrawSeeThrough(clear, opaque.size(), quads, viewProj);
    if (target_) {
        // A blit obeys the scissor test, and the scissor still holds the smaller picture's
        // rectangle, which would cut off the stretched result.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, screenRect.x, screenRect.y,
                          screenRect.x + screenRect.w, screenRect.y + screenRect.h, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        target_ = 0;
    }
    EndDraw(screenW, screenH);
}

bool WorldDrawer::ResizeWorldTarget(int w, int h) {
    if (worldFramebuffer_ && w == worldW_ && h == worldH_) return true;
    if (!worldFramebuffer_) {
        glGenFramebuffers(1, &worldFramebuffer_);
        glGenRenderbuffers(2, worldBuffers_);
    }
    worldW_ = w;
    worldH_ = h;
    // A change of size gives the same two renderbuffers new storage, the first for colour and the
    // second for depth, instead of making new objects.
    glBindRenderbuffer(GL_RENDERBUFFER, worldBuffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, worldBuffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, worldFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, worldBuffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, worldBuffers_[1]);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The flag keeps the log to one line, however often making the target fails.
    if (!ok && !worldTargetFailed_) {
        Log::Write("gl: the world's picture cannot be made; the world draws at the screen's own size");
        worldTargetFailed_ = true;
    }
    return ok;
}

bool WorldDrawer::CameraRect(const Camera& camera, int screenW, int screenH, PixelRect& rect) {
    // The view is given in fractions of the screen, each clamped to 0..1 before rounding. A viewX
    // of 0.5 on a screen 1280 wide gives 640.
    rect.x = static_cast<int>(std::lround(Clamp01(camera.viewX) * screenW));
    rect.y = static_cast<int>(std::lround(Clamp01(camera.viewY) * screenH));
    rect.w = static_cast<int>(std::lround(Clamp01(camera.viewW) * screenW));
    rect.h = static_cast<int>(std::lround(Clamp01(camera.viewH) * screenH));
    rect.x += GameArea::Box().x;  // the screen begins inside any bars
    rect.y += GameArea::Box().y;
    // Callers divide the width by the height, so a rectangle that passes here must have both above
    // zero.
    return rect.w > 0 && rect.h > 0;
}

void WorldDrawer::ClearCameraRect(const Camera& camera, const PixelRect& rect) {
    // glClear ignores the viewport; the scissor is what confines the clearing to this camera's
    // rectangle. It stays on for the drawing that follows.
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.w, rect.h);
    const Vec3 bg = camera.backgroundColor;
    glClearColor(bg.x, bg.y, bg.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(rect.x, rect.y, rect.w, rect.h);
}

Mat4 WorldDrawer::ViewProjection(const Camera& camera, const PixelRect& rect) {
    float nearClip = camera.nearClip, farClip = camera.farClip;
    // Written as negated comparisons so that NaN also fails and takes the fallback. Both planes
    // are replaced together: near 0 with far 100 becomes 0.3 and 1000, not 0.3 and 100.
    // DrawShadowMap repeats this rule and must keep to the same numbers.
    if (!(nearClip > 0) || !(farClip > nearClip)) {
        nearClip = 0.3f;
        farClip = 1000.0f;
    }
    float fov = camera.fieldOfView;
    // DrawShadowMap and DrawSky use the same fallback; if one of them differed, shadows or sky
    // would no longer match the view.
    if (!(fov > 0.1f && fov < 179.0f)) fov = 60.0f;
    const GameObject& eye = camera.gameObject();
    // The rightmost matrix acts first: world to eye, then eye to clip space.
    return Mat4::Perspective(fov, static_cast<float>(rect.w) / rect.h, nearClip, farClip) *
           Mat4::View(eye.Position(), eye.Rotation());
}

void WorldDrawer::CollectMeshes(Scene& scene, Vec3 eyePos, std::vector<MeshItem>& opaque,
                                std::vector<MeshItem>& clear, WorldBox& world, WorldBox& casters) {
    for (MeshRenderer* m : scene.FindComponents<MeshRenderer>()) {
        if (!m->Drawn() || m->color.a <= 0) continue;
        const int shape = static_cast<int>(m->shape);
        // The shape indexes meshes_ in the drawing methods, which do not check it again.
        if (shape < 0 || shape >= kPrimitiveShapeCount) continue;
        const GameObject& o = m->gameObject();
        MeshItem it{m, o.Position(), o.Rotation(), o.LossyScale(), 0, false, false};
        if (!Usable(it.scale)) continue;
        // An odd number of negative axes turns the triangles' winding round: (-1, 1, 1) is
        // mirrored, while (-1, -1, 1) amounts to a half turn and is not.
        it.mirrored = it.scale.x * it.scale.y * it.scale.z < 0;
        it.distance = Distance(it.position, eyePos);
        const bool solid = m->color.a >= 0.999f;
        const WorldBox box = PlacedBox(m->shape, it.position, it.rotation, it.scale);
        // See-through shapes and planes count here too, though they are left out of the casters'
        // box.
        world.Add(box);
        // A ground plane shadows nothing above it; see-through shapes let the light through.
        it.castsShadow = solid && m->castShadows && m->shape != PrimitiveShape::Plane;
        // The casters' box stays empty if nothing casts, and DrawShadowMap then skips its pass.
        if (it.castsShadow) casters.Add(box);
        (solid ? opaque : clear).push_back(it);
    }
}

bool WorldDrawer::DrawShadowMap(const std::vector<MeshItem>& opaque, const Camera& camera,
                                const PixelRect& rect, const WorldLighting& light, const WorldBox& world,
                                const WorldBox& casters, Mat4& shadowViewProj) {
    if (!shadowMap_.Ok() || casters.Empty()) return false;
    float nearClip = camera.nearClip, farClip = camera.farClip;
    if (!(nearClip > 0) || !(farClip > nearClip)) nearClip = 0.3f, farClip = 1000.0f;
    float fov = camera.fieldOfView;
    if (!(fov > 0.1f && fov < 179.0f)) fov = 60.0f;
    const GameObject& eye = camera.gameObject();
    // Shadows cover the view only as far as shadowDistance, which saves the map's texels for what
    // is near. The far end is at least twice the near plane, so the slice keeps some depth, but
    // does not pass the camera's own far plane. With near 0.3 and far 1000, a distance of 40 gives
    // 40 and a distance of 0 gives 0.6.
    const auto view = ViewCorners(eye.Position(), eye.Rotation(), fov, static_cast<float>(rect.w) / rect.h,
                                  nearClip, std::min(farClip, std::max(light.shadowDistance, nearClip * 2)));
    const ShadowFit fit = FitShadow(light.sunDirection, view, world, casters, shadowMap_.Size());
    if (!fit.ok) return false;
    shadowViewProj = fit.viewProj;

    // The scissor test applies to any framebuffer and would restrict drawing in the map to a
    // rectangle meant for the picture.
    glDisable(GL_SCISSOR_TEST);
    shadowMap_.Begin();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Pushed a little away from the sun, so a lit surface does not shadow itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first number scales with the surface's slope as seen from the sun, the second adds a
    // constant step. Larger values detach shadows from their objects; smaller ones bring back
    // speckles on lit faces.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadowProgram_.Id());
    glUniformMatrix4fv(uShadowViewProj_, 1, GL_FALSE, fit.viewProj.m);
    DrawOpaqueRuns(opaque, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Back to the picture Draw chose, which is the smaller world target or the screen's own
    // framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    return true;
}

void WorldDrawer::DrawSky(const Camera& camera, const PixelRect& rect, const WorldLighting& light) {
    float fov = camera.fieldOfView;
    if (!(fov > 0.1f && fov < 179.0f)) fov = 60.0f;
    // Half the picture's height and width at distance 1 from the eye. With 60 degrees and 1280 by
    // 720, tanY is 0.577 and tanX is 1.026.
    const float tanY = std::tan(fov * 0.5f * kDeg2Rad), tanX = tanY * static_cast<float>(rect.w) / rect.h;
    const Quat r = camera.gameObject().Rotation();
    // The lengths of right and up carry the field of view: forward + right points through the
    // middle of the picture's right edge, and forward + up through the middle of its top edge.
    const Vec3 forward = r * Vec3::Forward(), right = r * Vec3::Right() * tanX, up = r * Vec3::Up() * tanY;
    // Only where nothing is drawn yet: the sky sits on the far plane.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The front face is still what the last opaque run set, so with culling on the triangle could
    // vanish after a mirrored run.
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram_.Id());
    glUniform3f(uSkyForward_, forward.x, forward.y, forward.z);
    glUniform3f(uSkyRight_, right.x, right.y, right.z);
    glUniform3f(uSkyUp_, up.x, up.y, up.z);
    glUniform3f(uSkyTop_, light.skyTop.x, light.skyTop.y, light.skyTop.z);
    glUniform3f(uSkyHorizon_, light.skyHorizon.x, light.skyHorizon.y, light.skyHorizon.z);
    glUniform3f(uSkyBelow_, light.skyGround.x, light.skyGround.y, light.skyGround.z);
    // sunDirection is the way the light travels; the shader gets the way back to the sun.
    glUniform3f(uSkyToSun_, -light.sunDirection.x, -light.sunDirection.y, -light.sunDirection.z);
    glUniform3f(uSkySunLight_, light.sunLight.x, light.sunLight.y, light.sunLight.z);
    glUniform1f(uSkyGlow_, light.sunGlow);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    // Puts back the depth state the mesh pass set; the depth test and culling are still needed for
    // the see-through things.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

void WorldDrawer::SortOpaque(std::vector<MeshItem>& opaque) {
    std::sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) {
        // The first three keys are the ones DrawOpaqueRuns groups by, so equal objects end up side
        // by side and share a draw call. Pattern leads because a new pattern means a new program.
        if (a.mesh->pattern != b.mesh->pattern) return a.mesh->pattern < b.mesh->pattern;
        if (a.mirrored != b.mirrored) return b.mirrored;
        if (a.mesh->shape != b.mesh->shape) return a.mesh->shape < b.mesh->shape;
        // Casters come first within a run, so the shadow pass can draw just the front part of it.
        if (a.castsShadow != b.castsShadow) return a.castsShadow;
        // Nearer objects first, so the depth test can reject more of the hidden pixels behind
        // them.
        return a.distance < b.distance;
    });
}

void WorldDrawer::UploadInstances(const std::vector<MeshItem>& opaque, const std::vector<MeshItem>& clear) {
    instances_.resize(opaque.size() + clear.size());
    size_t k = 0;
    // The opaque list goes first, then the see-through one, each in its own order. Instance i is
    // opaque[i], and instance opaque.size() + i is clear[i].
    for (const std::vector<MeshItem>* list : {&opaque, &clear})
        for (const MeshItem& it : *list) {
            Instance& in = instances_[k++];
            const Mat4 model = Mat4::Placement(it.position, it.rotation, it.scale);
            std::copy(std::begin(model.m), std::end(model.m), in.model);
            // Normals need their own matrix: under an uneven scale, the model matrix would tilt
            // them off the surface.
            NormalMatrix(it.rotation, it.scale, in.normal);
            const MeshRenderer& m = *it.mesh;
            const Color c = m.color, e = m.emission, p = m.patternColor;
            // A pattern size that is zero, negative, infinite or NaN becomes 1.
            const float cell = std::isfinite(m.patternScale) && m.patternScale > 0 ? m.patternScale : 1.0f;
            // Four groups of four floats, matching attribute slots 9 to 12. The pattern's number
            // travels as a float in the emission's fourth place, and the material's fourth place
            // is filler.
            const float values[4][4] = {{c.r, c.g, c.b, c.a},
                                        {e.r, e.g, e.b, static_cast<float>(m.pattern)},
                                        {Clamp01(m.specular), Clamp01(m.rim), cell, 0},
                                        {p.r, p.g, p.b, p.a}};
            std::copy(values[0], values[0] + 4, in.color);
            std::copy(values[1], values[1] + 4, in.emission);
            std::copy(values[2], values[2] + 4, in.material);
            std::copy(values[3], values[3] + 4, in.patternColor);
        }
    // The whole buffer is replaced rather than patched, so the driver can give it new storage
    // while earlier draws still read the old.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
}

void WorldDrawer::PointInstances(int shape, size_t first) {
    glBindVertexArray(meshes_[shape].vao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this must come
    // before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // glDrawElementsInstanced counts its instances from 0, so a run that starts later is reached
    // by moving every pointer forward. With first = 3, all of them begin 3 * sizeof(Instance)
    // bytes in.
    const size_t base = first * sizeof(Instance);
    auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    // An attribute slot holds at most four floats, so a matrix takes one slot per column: column 2
    // of the model matrix goes to slot 4, 32 bytes into it.
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + col * 4 * sizeof(float)));
    for (GLuint col = 0; col < 3; ++col)
        glVertexAttribPointer(6 + col, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, normal) + col * 3 * sizeof(float)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emission)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, material)));
    glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, patternColor)));
}

void WorldDrawer::DrawOpaqueRuns(const std::vector<MeshItem>& opaque, bool shadowPass) {
    int bound = -1;
    for (size_t i = 0; i < opaque.size();) {
        const MeshItem& first = opaque[i];
        size_t end = i, casters = i;
        // The run ends at the first object that differs in winding, shape or pattern, since one
        // draw call can have just one of each.
        while (end < opaque.size() && opaque[end].mirrored == first.mirrored &&
               opaque[end].mesh->shape == first.mesh->shape &&
               opaque[end].mesh->pattern == first.mesh->pattern) {
            // Becomes the index just past the run's last caster. As SortOpaque puts casters first,
            // everything from i up to it casts a shadow.
            if (opaque[end].castsShadow) casters = end + 1;
            ++end;
        }
        // In a run of five with three casters in front, the colour pass draws five instances and
        // the shadow pass three. A run without casters is skipped in the shadow pass.
        const size_t count = (shadowPass ? casters : end) - i;
        if (count > 0) {
            const int shape = static_cast<int>(first.mesh->shape);
            // The shadow pass keeps the one program its caller has set, whatever the pattern.
            if (!shadowPass) UseMeshProgram(*first.mesh, bound);
            PointInstances(shape, i);
            // Front faces wind clockwise; mirroring reverses that, and without the switch culling
            // would show the insides of mirrored shapes.
            glFrontFace(first.mirrored ? GL_CCW : GL_CW);
            glDrawElementsInstanced(GL_TRIANGLES, meshes_[shape].count, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(count));
            ++drawCalls_;
        }
        i = end;
    }
}

void WorldDrawer::BeginMeshPass(const WorldLighting& light, Vec3 eye, Vec3 fogColor, bool shadowed,
                                const Mat4& shadowViewProj, const Mat4& viewProj) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // UseMeshProgram reads this for the opaque and the see-through meshes alike, so it has to be
    // set before either is drawn.
    shadowedPass_ = shadowed;
    // Clip space to the map's texture space: -1..1 to 0..1 on every axis.
    Mat4 toTexture;
    // Halves and then shifts: -1 becomes 0, 0 becomes 0.5 and 1 stays 1.
    for (int i = 0; i < 3; ++i) {
        toTexture.At(i, i) = 0.5f;
        toTexture.At(i, 3) = 0.5f;
    }
    const Mat4 shadowMatrix = toTexture * shadowViewProj;
    // Wrapped every 3600 seconds because a float loses fine steps as it grows; below 3600 the
    // steps stay around a quarter of a millisecond.
    const auto time = static_cast<float>(std::fmod(Time::time, 3600.0));
    auto set3 = [](GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); };
    for (int v = 0; v < kMeshVariants; ++v) {
        // Uniforms are stored per program, so each variant this frame may use needs them. Those of
        // the other shadow setting cannot be picked by UseMeshProgram and are passed over.
        if (v % 2 != (shadowed ? 1 : 0)) continue;
        const MeshProgram& m = meshPrograms_[v];
        glUseProgram(m.program.Id());
        glUniformMatrix4fv(m.uViewProj, 1, GL_FALSE, viewProj.m);
        set3(m.uSun, light.sunDirection);
        set3(m.uSunLight, light.sunLight);
        set3(m.uSkyAmbient, light.skyAmbient);
        set3(m.uGroundAmbient, light.groundAmbient);
        set3(m.uEye, eye);
        set3(m.uFogColor, fogColor);
        // The second number is the inverse of the fog's depth, so (distance - start) times it runs
        // from 0 to 1: a start of 20 and an end of 70 give 0.02, and a distance of 45 gives 0.5.
        glUniform3f(m.uFog, light.fogStart, light.fog ? 1.0f / (light.fogEnd - light.fogStart) : 0.0f,
                    light.fog ? 1.0f : 0.0f);
        glUniform1f(m.uShadowStrength, shadowed ? light.shadowStrength : 0.0f);
        glUniformMatrix4fv(m.uShadowMatrix, 1, GL_FALSE, shadowMatrix.m);
        glUniform1f(m.uTime, time);
        glUniform1i(m.uShadowMap, 1);
    }
    // The map stays bound even unused: a shadow sampler must always see a depth texture.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.Texture());
    // Unit 0 is made active again so that later texture binds do not replace the shadow map on
    // unit 1.
    glActiveTexture(GL_TEXTURE0);
}

void WorldDrawer::UseMeshProgram(const MeshRenderer& mesh, int& bound) {
    int pattern = static_cast<int>(mesh.pattern);
    // A pattern outside the known ones is drawn as pattern 0, which keeps v inside meshPrograms_.
    if (pattern < 0 || pattern * 2 >= kMeshVariants) pattern = 0;
    // Pattern 3 gives variant 7 in a shadowed frame and 6 otherwise.
    const int v = pattern * 2 + (shadowedPass_ ? 1 : 0);
    // bound is the caller's note of the variant in use, with -1 for unknown. The caller must reset
    // it after anything else has changed the program.
    if (v == bound) return;
    glUseProgram(meshPrograms_[v].program.Id());
    bound = v;
}

void WorldDrawer::DrawSeeThrough(const std::vector<MeshItem>& clear, size_t firstClear,
                                 const std::vector<Quad>& quads, const Mat4& viewProj) {
    if (clear.empty() && quads.empty()) return;
    std::vector<Layer> layers;
    layers.reserve(clear.size() + quads.size());
    for (size_t i = 0; i < clear.size(); ++i)
        layers.push_back({clear[i].distance, true, static_cast<unsigned>(i)});
    for (size_t i = 0; i < quads.size(); ++i)
        layers.push_back({quads[i].distance, false, static_cast<unsigned>(i)});
    // Farthest first, so nearer things blend over farther ones.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.distance > b.distance; });

    glEnable(GL_BLEND);
    // The depth test stays on, so opaque shapes still hide what is behind them, but see-through
    // things do not block one another.
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < layers.size();) {
        // Neighbours of the same kind are handled together: mesh, mesh, quad, quad, mesh makes
        // three groups. Grouping across a different kind would break the order from far to near.
        size_t j = i;
        while (j < layers.size() && layers[j].mesh == layers[i].mesh) ++j;
        if (layers[i].mesh) {
            // DrawQuads turns culling off, so every group of meshes turns it on again.
            glEnable(GL_CULL_FACE);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // A group of quads may have come before and changed the program, so the first mesh
            // must bind its own.
            int bound = -1;
            for (size_t k = i; k < j; ++k) {
                const MeshItem& it = clear[layers[k].index];
                const int shape = static_cast<int>(it.mesh->shape);
                UseMeshProgram(*it.mesh, bound);
                // Layers are sorted by distance but the instances are not, so each mesh is drawn
                // alone, from its place in the buffer.
                PointInstances(shape, firstClear + layers[k].index);
                glFrontFace(it.mirrored ? GL_CCW : GL_CW);
                glDrawElementsInstanced(GL_TRIANGLES, meshes_[shape].count, GL_UNSIGNED_SHORT, nullptr, 1);
                ++drawCalls_;
            }
        } else {
            DrawQuads(quads, layers, i, j, viewProj);
        }
        i = j;
    }
}

// Sprites and world texts are flat quads facing -Z, drawn from both sides.
void WorldDrawer::CollectSprites(Scene& scene, Vec3 eyePos, std::vector<Quad>& quads) const {
    for (SpriteRenderer* sr : scene.FindComponents<SpriteRenderer>()) {
        if (!sr->Drawn()) continue;
        const SpriteInfo* info = atlas_.Find(sr->sprite);
        // A sprite the atlas does not know gets the white spot for all four corners and appears as
        // a plain rectangle in its own colour.
        float u0 = atlas_.WhiteU(), v0 = atlas_.WhiteV(), u1 = u0, v1 = v0;
        if (info) u0 = info->u0, v0 = info->v0, u1 = info->u1, v1 = info->v1;
        if (sr->flipX) std::swap(u0, u1);
        AddQuad(sr->gameObject(), eyePos,
                {atlasTexture_, sr->size.x, sr->size.y, 0.5f, 0.5f, u0, v0, u1, v1, sr->color}, quads);
    }
}

void WorldDrawer::CollectWorldTexts(Scene& scene, Vec3 eyePos, std::vector<Quad>& quads) {
    const int lineSkip = texts_.Raster().Fonts().Line(kWorldTextPixels).lineSkip;
    for (TextMesh* tm : scene.FindComponents<TextMesh>()) {
        if (!texts_.Raster().Ok() || !tm->isActiveAndEnabled() || tm->text.empty() || tm->color.a <= 0)
            continue;
        float px, py;
        LineAlign align;
        AnchorPivot(tm->anchor, px, py, align);
        // Everything is rasterised at one pixel size, so texts that differ just in characterSize
        // can use the same entry.
        const TextCache::Entry* e = texts_.Get(tm->text, kWorldTextPixels, tm->rightToLeft, 0, align);
        if (!e) continue;
        // World units per texture pixel, chosen so that one line is characterSize high. With a
        // lineSkip of 60 and a characterSize of 0.5, a texture 240 pixels wide becomes 2 units
        // wide.
        const float unit = tm->characterSize / static_cast<float>(std::max(lineSkip, 1));
        AddQuad(tm->gameObject(), eyePos,
                {e->texture, e->width * unit, e->height * unit, px, py, 0, 0, 1, 1, tm->color}, quads);
    }
}

void WorldDrawer::AddQuad(const GameObject& o, Vec3 eyePos, const QuadFace& f, std::vector<Quad>& quads) {
    const Vec3 s = o.LossyScale();
    if (!Usable(s)) return;
    const Quat r = o.Rotation();
    // Whole edges of the quad, not half ones; the scale's z has no effect on a flat quad.
    const Vec3 right = r * Vec3::Right() * (f.width * s.x), up = r * Vec3::Up() * (f.height * s.y);
    // Steps back from the object's position to the bottom-left corner: with a width of 2 and a
    // pivotX of 0.5, it starts 1 unit to the left.
    const Vec3 origin = o.Position() - right * f.pivotX - up * f.pivotY;
    Quad q;
    q.texture = f.texture;
    q.distance = Distance(o.Position(), eyePos);
    // Round the edge from the bottom left. The texture corners follow the same order, and
    // DrawQuads relies on it to split the quad into two triangles.
    const Vec3 corner[4] = {origin, origin + right, origin + right + up, origin + up};
    const float uv[4][2] = {{f.u0, f.v0}, {f.u1, f.v0}, {f.u1, f.v1}, {f.u0, f.v1}};
    const Color c = f.color;
    for (int k = 0; k < 4; ++k)
        q.v[k] = {corner[k].x, corner[k].y, corner[k].z, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a};
    quads.push_back(q);
}

void WorldDrawer::CollectParticles(Scene& scene, Vec3 eyePos, Quat eyeRotation,
                                   std::vector<Quad>& quads) const {
    // The camera's own axes span every particle's quad, so particles face the picture however
    // their system is turned.
    const Vec3 right = eyeRotation * Vec3::Right(), up = eyeRotation * Vec3::Up();
    const GLuint texture = particleSprite_.Texture();
    for (ParticleSystem* ps : scene.FindComponents<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
        const GameObject& o = ps->gameObject();
        const Vec3 origin = o.Position();
        const Quat turn = o.Rotation();
        for (const ParticleSystem::Particle& p : ps->particles()) {
            const float half = ps->SizeOf(p) * 0.5f;
            const Color c = ps->ColorOf(p);
            // The negated test also drops a particle whose size is NaN.
            if (!(half > 0) || c.a <= 0) continue;
            // Local particles follow the object's position and rotation; its scale is not applied.
            const Vec3 at = ps->worldSpace ? p.position : origin + turn * p.position;
            const Vec3 r = right * half, u = up * half;
            const Vec3 corner[4] = {at - r - u, at + r - u, at + r + u, at - r + u};
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            Quad q;
            q.texture = texture;
            // Measured per particle rather than per system, so other see-through things can be
            // sorted in between the particles of one cloud.
            q.distance = Distance(at, eyePos);
            q.additive = ps->additive;
            for (int k = 0; k < 4; ++k)
                q.v[k] = {corner[k].x, corner[k].y, corner[k].z, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a};
            quads.push_back(q);
        }
    }
}

void WorldDrawer::DrawQuads(const std::vector<Quad>& quads, const std::vector<Layer>& layers, size_t begin,
                            size_t end, const Mat4& viewProj) {
    glDisable(GL_CULL_FACE);
    glUseProgram(quadProgram_.Id());
    glUniformMatrix4fv(uQuadViewProj_, 1, GL_FALSE, viewProj.m);
    glUniform1i(uQuadTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    // Joins neighbouring quads that share texture and blending. Textures A, A, B, A take three
    // draws, because moving the last A forward would break the order from far to near.
    for (size_t i = begin; i < end;) {
        const Quad& first = quads[layers[i].index];
        size_t j = i;
        quadVertices_.clear();
        for (; j < end; ++j) {
            const Quad& q = quads[layers[j].index];
            if (q.texture != first.texture || q.additive != first.additive) break;
            const QuadVertex* v = q.v;
            // The two triangles 0-1-2 and 0-2-3, which share the diagonal.
            quadVertices_.insert(quadVertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
        }
        // Additive quads add their colour, weighted by alpha, to the picture and leave its alpha
        // untouched; the others cover what is behind them in proportion to their alpha.
        if (first.additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(QuadVertex)),
                     quadVertices_.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, first.texture);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quadVertices_.size()));
        ++drawCalls_;
        i = j;
    }
}

void WorldDrawer::EndDraw(int screenW, int screenH) {
    // glClear obeys the depth mask, so if writes stayed off after the see-through pass, the next
    // frame's depth would not be cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // Gives whatever draws next the full game area instead of the camera's rectangle.
    glViewport(GameArea::Box().x, GameArea::Box().y, screenW, screenH);
}

}  // namespace sg::desktop
