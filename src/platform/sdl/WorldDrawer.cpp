#include "platform/sdl/WorldDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/base/Log.h"
#include "platform/core/Scene.h"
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
    const int i = static_cast<int>(a);
    const int col = i % 3, row = i / 3;  // rows: upper, middle, lower
    px = col * 0.5f;
    py = 1.0f - row * 0.5f;
    align = col == 0 ? LineAlign::Left : col == 1 ? LineAlign::Center : LineAlign::Right;
}

bool Usable(Vec3 s) {
    return s.x != 0 && s.y != 0 && s.z != 0 && std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z);
}

}  // namespace

Vec3 WorldDrawer::SunDirection() {
    return (Quat::Euler(50, -30, 0) * Vec3::Forward()).Normalized();
}

WorldDrawer::WorldDrawer(const SpriteAtlas& atlas, GLuint atlasTexture, TextCache& texts)
    : atlas_(atlas),
      atlasTexture_(atlasTexture),
      texts_(texts),
      meshProgram_("world mesh", ShaderText(ShaderId::MeshVertex), ShaderText(ShaderId::MeshFragment)),
      quadProgram_("world quad", ShaderText(ShaderId::QuadVertex), ShaderText(ShaderId::QuadFragment)) {
    uMvp_ = meshProgram_.Uniform("uMvp");
    uNormal_ = meshProgram_.Uniform("uNormal");
    uColor_ = meshProgram_.Uniform("uColor");
    uSun_ = meshProgram_.Uniform("uSun");
    uLight_ = meshProgram_.Uniform("uLight");
    uQuadViewProj_ = quadProgram_.Uniform("uViewProj");
    uQuadTex_ = quadProgram_.Uniform("uTex");

    for (int i = 0; i < 6; ++i) {
        const PrimitiveMesh m = PrimitiveMesh::Build(static_cast<PrimitiveShape>(i));
        Mesh& g = meshes_[i];
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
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
    }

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
}

void WorldDrawer::Draw(Scene& scene, const Camera& camera, int screenW, int screenH) {
    drawCalls_ = 0;
    PixelRect rect;
    if (!CameraRect(camera, screenW, screenH, rect)) return;
    ClearCameraRect(camera, rect);
    const Vec3 eyePos = camera.gameObject().Position();
    const Mat4 viewProj = ViewProjection(camera, rect);

    std::vector<MeshItem> opaque, clear;
    CollectMeshes(scene, eyePos, opaque, clear);
    SortOpaque(opaque);
    BeginMeshPass();
    int boundShape = -1;
    DrawOpaqueMeshes(opaque, viewProj, boundShape);

    std::vector<Quad> quads;
    CollectSprites(scene, eyePos, quads);
    CollectWorldTexts(scene, eyePos, quads);
    CollectParticles(scene, eyePos, camera.gameObject().Rotation(), quads);
    DrawSeeThrough(clear, quads, viewProj, boundShape);
    EndDraw(screenW, screenH);
}

bool WorldDrawer::CameraRect(const Camera& camera, int screenW, int screenH, PixelRect& rect) {
    rect.x = static_cast<int>(std::lround(Clamp01(camera.viewX) * screenW));
    rect.y = static_cast<int>(std::lround(Clamp01(camera.viewY) * screenH));
    rect.w = static_cast<int>(std::lround(Clamp01(camera.viewW) * screenW));
    rect.h = static_cast<int>(std::lround(Clamp01(camera.viewH) * screenH));
    rect.x += GameArea::Box().x;  // the screen begins inside any bars
    rect.y += GameArea::Box().y;
    return rect.w > 0 && rect.h > 0;
}

void WorldDrawer::ClearCameraRect(const Camera& camera, const PixelRect& rect) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.w, rect.h);
    const Vec3 bg = camera.backgroundColor;
    glClearColor(bg.x, bg.y, bg.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(rect.x, rect.y, rect.w, rect.h);
}

Mat4 WorldDrawer::ViewProjection(const Camera& camera, const PixelRect& rect) {
    float nearClip = camera.nearClip, farClip = camera.farClip;
    if (!(nearClip > 0) || !(farClip > nearClip)) {
        nearClip = 0.3f;
        farClip = 1000.0f;
    }
    float fov = camera.fieldOfView;
    if (!(fov > 0.1f && fov < 179.0f)) fov = 60.0f;
    const GameObject& eye = camera.gameObject();
    return Mat4::Perspective(fov, static_cast<float>(rect.w) / rect.h, nearClip, farClip) *
           Mat4::View(eye.Position(), eye.Rotation());
}

void WorldDrawer::CollectMeshes(Scene& scene, Vec3 eyePos, std::vector<MeshItem>& opaque,
                                std::vector<MeshItem>& clear) {
    for (MeshRenderer* m : scene.FindComponents<MeshRenderer>()) {
        if (!m->Drawn() || m->color.a <= 0) continue;
        const GameObject& o = m->gameObject();
        MeshItem it{m, o.Position(), o.Rotation(), o.LossyScale(), 0};
        if (!Usable(it.scale)) continue;
        it.distance = Distance(it.position, eyePos);
        (m->color.a >= 0.999f ? opaque : clear).push_back(it);
    }
}

void WorldDrawer::SortOpaque(std::vector<MeshItem>& opaque) {
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const MeshItem& a, const MeshItem& b) { return a.mesh->shape < b.mesh->shape; });
}

void WorldDrawer::BeginMeshPass() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glUseProgram(meshProgram_.Id());
    const Vec3 sun = SunDirection();
    glUniform3f(uSun_, sun.x, sun.y, sun.z);
    glUniform2f(uLight_, kAmbient, kSun);
}

void WorldDrawer::DrawOpaqueMeshes(const std::vector<MeshItem>& opaque, const Mat4& viewProj,
                                   int& boundShape) {
    glDisable(GL_BLEND);
    for (const MeshItem& it : opaque) DrawMesh(it, viewProj, boundShape);
}

void WorldDrawer::DrawSeeThrough(const std::vector<MeshItem>& clear, const std::vector<Quad>& quads,
                                 const Mat4& viewProj, int& boundShape) {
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
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < layers.size();) {
        size_t j = i;
        while (j < layers.size() && layers[j].mesh == layers[i].mesh) ++j;
        if (layers[i].mesh) {
            glEnable(GL_CULL_FACE);
            glUseProgram(meshProgram_.Id());
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            for (size_t k = i; k < j; ++k) DrawMesh(clear[layers[k].index], viewProj, boundShape);
        } else {
            DrawQuads(quads, layers, i, j, viewProj);
            boundShape = -1;  // the quads' vertex array is bound now
        }
        i = j;
    }
}

void WorldDrawer::DrawMesh(const MeshItem& it, const Mat4& viewProj, int& boundShape) {
    const int shape = static_cast<int>(it.mesh->shape);
    if (shape < 0 || shape >= 6) return;
    if (shape != boundShape) {
        glBindVertexArray(meshes_[shape].vao);
        boundShape = shape;
    }
    const Mat4 mvp = viewProj * Mat4::Placement(it.position, it.rotation, it.scale);
    float normal[9];
    NormalMatrix(it.rotation, it.scale, normal);
    // A mirrored object (an odd number of negative scales) turns its triangles' winding.
    glFrontFace(it.scale.x * it.scale.y * it.scale.z < 0 ? GL_CCW : GL_CW);
    glUniformMatrix4fv(uMvp_, 1, GL_FALSE, mvp.m);
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, normal);
    const Color c = it.mesh->color;
    glUniform4f(uColor_, c.r, c.g, c.b, c.a);
    glDrawElements(GL_TRIANGLES, meshes_[shape].count, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
}

// Sprites and world texts are flat quads facing -Z, drawn from both sides.
void WorldDrawer::CollectSprites(Scene& scene, Vec3 eyePos, std::vector<Quad>& quads) const {
    for (SpriteRenderer* sr : scene.FindComponents<SpriteRenderer>()) {
        if (!sr->Drawn()) continue;
        const SpriteInfo* info = atlas_.Find(sr->sprite);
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
        const TextCache::Entry* e = texts_.Get(tm->text, kWorldTextPixels, tm->rightToLeft, 0, align);
        if (!e) continue;
        const float unit = tm->characterSize / static_cast<float>(std::max(lineSkip, 1));
        AddQuad(tm->gameObject(), eyePos,
                {e->texture, e->width * unit, e->height * unit, px, py, 0, 0, 1, 1, tm->color}, quads);
    }
}

void WorldDrawer::AddQuad(const GameObject& o, Vec3 eyePos, const QuadFace& f, std::vector<Quad>& quads) {
    const Vec3 s = o.LossyScale();
    if (!Usable(s)) return;
    const Quat r = o.Rotation();
    const Vec3 right = r * Vec3::Right() * (f.width * s.x), up = r * Vec3::Up() * (f.height * s.y);
    const Vec3 origin = o.Position() - right * f.pivotX - up * f.pivotY;
    Quad q;
    q.texture = f.texture;
    q.distance = Distance(o.Position(), eyePos);
    const Vec3 corner[4] = {origin, origin + right, origin + right + up, origin + up};
    const float uv[4][2] = {{f.u0, f.v0}, {f.u1, f.v0}, {f.u1, f.v1}, {f.u0, f.v1}};
    const Color c = f.color;
    for (int k = 0; k < 4; ++k)
        q.v[k] = {corner[k].x, corner[k].y, corner[k].z, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a};
    quads.push_back(q);
}

void WorldDrawer::CollectParticles(Scene& scene, Vec3 eyePos, Quat eyeRotation,
                                   std::vector<Quad>& quads) const {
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
            if (!(half > 0) || c.a <= 0) continue;
            const Vec3 at = ps->worldSpace ? p.position : origin + turn * p.position;
            const Vec3 r = right * half, u = up * half;
            const Vec3 corner[4] = {at - r - u, at + r - u, at + r + u, at - r + u};
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            Quad q;
            q.texture = texture;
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
    for (size_t i = begin; i < end;) {
        const Quad& first = quads[layers[i].index];
        size_t j = i;
        quadVertices_.clear();
        for (; j < end; ++j) {
            const Quad& q = quads[layers[j].index];
            if (q.texture != first.texture || q.additive != first.additive) break;
            const QuadVertex* v = q.v;
            quadVertices_.insert(quadVertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
        }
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
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glViewport(GameArea::Box().x, GameArea::Box().y, screenW, screenH);
}

}  // namespace sg::desktop
