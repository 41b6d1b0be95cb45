#include "platform/sdl/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace sg::desktop {

void WorldBox::Add(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void WorldBox::Add(const WorldBox& b) {
    if (b.Empty()) return;
    Add(b.min);
    Add(b.max);
}

namespace {

// How far a shadow may fall from what throws it, in world units, however low the sun.
constexpr float kMaxShadowReach = 400.0f;

std::array<Vec3, 8> Corners(const WorldBox& b) {
    std::array<Vec3, 8> c;
    for (int i = 0; i < 8; ++i)
        c[i] = {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
    return c;
}

}  // namespace

std::array<Vec3, 8> ViewCorners(Vec3 eye, Quat rotation, float fov, float aspect, float nearDist,
                                float farDist) {
    const float tanY = std::tan(fov * 0.5f * kDeg2Rad), tanX = tanY * aspect;
    std::array<Vec3, 8> c;
    for (int i = 0; i < 8; ++i) {
        const float d = i & 4 ? farDist : nearDist;
        const Vec3 local{(i & 1 ? 1.0f : -1.0f) * tanX * d, (i & 2 ? 1.0f : -1.0f) * tanY * d, d};
        c[i] = eye + rotation * local;
    }
    return c;
}

ShadowFit FitShadow(Vec3 sun, const std::array<Vec3, 8>& view, const WorldBox& world, const WorldBox& casters,
                    int mapSize) {
    ShadowFit fit;
    if (!(sun.SqrLength() > 1e-8f) || world.Empty() || mapSize <= 0) return fit;
    sun = sun.Normalized();
    // What gets shadows: the view's box cut down to the world's, and across to where the casters'
    // shadows can fall (their footprint stretched the way the light travels, as far as their
    // height throws it), so a small scene on a wide ground gets the map's texels to itself.
    WorldBox seen;
    for (Vec3 p : view) seen.Add(p);
    WorldBox region;
    region.min = {std::max(seen.min.x, world.min.x), std::max(seen.min.y, world.min.y),
                  std::max(seen.min.z, world.min.z)};
    region.max = {std::min(seen.max.x, world.max.x), std::min(seen.max.y, world.max.y),
                  std::min(seen.max.z, world.max.z)};
    if (!casters.Empty()) {
        const float drop = std::max(casters.max.y - world.min.y, 0.0f);
        const float along = std::sqrt(sun.x * sun.x + sun.z * sun.z);
        const float reach = std::min(drop * along / std::max(-sun.y, 0.05f), kMaxShadowReach) + 1.0f;
        const float rx = along > 1e-6f ? reach * sun.x / along : 0,
                    rz = along > 1e-6f ? reach * sun.z / along : 0;
        region.min.x = std::max(region.min.x, casters.min.x + std::min(rx, 0.0f) - 1.0f);
        region.max.x = std::min(region.max.x, casters.max.x + std::max(rx, 0.0f) + 1.0f);
        region.min.z = std::max(region.min.z, casters.min.z + std::min(rz, 0.0f) - 1.0f);
        region.max.z = std::min(region.max.z, casters.max.z + std::max(rz, 0.0f) + 1.0f);
    }
    if (region.Empty()) return fit;

    // The sun's frame: +Z along the light; any up that is not along it.
    const Vec3 up = std::fabs(sun.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    const Mat4 light = Mat4::View({}, Quat::LookRotation(sun, up));
    WorldBox inLight;
    for (Vec3 p : Corners(region)) inLight.Add(light.TransformPoint(p));
    // Casters between the sun and the region throw their shadows into it: reach back to them.
    if (!casters.Empty())
        for (Vec3 p : Corners(casters)) inLight.min.z = std::min(inLight.min.z, light.TransformPoint(p).z);

    // A square of a size that changes only in whole steps, placed on the texel grid.
    const float extent = std::max(inLight.max.x - inLight.min.x, inLight.max.y - inLight.min.y);
    const float side = std::max(std::ceil(extent / 4.0f) * 4.0f, 1.0f) + 4.0f;
    const float texel = side / static_cast<float>(mapSize);
    const float cx = (inLight.min.x + inLight.max.x) * 0.5f, cy = (inLight.min.y + inLight.max.y) * 0.5f;
    const float x0 = std::floor((cx - side * 0.5f) / texel) * texel;
    const float y0 = std::floor((cy - side * 0.5f) / texel) * texel;
    const float z0 = inLight.min.z - 1.0f, z1 = inLight.max.z + 1.0f;

    Mat4 ortho;
    ortho.At(0, 0) = 2 / side;
    ortho.At(1, 1) = 2 / side;
    ortho.At(2, 2) = 2 / (z1 - z0);
    ortho.At(0, 3) = -1 - 2 * x0 / side;
    ortho.At(1, 3) = -1 - 2 * y0 / side;
    ortho.At(2, 3) = -(z1 + z0) / (z1 - z0);
    fit.viewProj = ortho * light;
    fit.ok = true;
    return fit;
}

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Compared in the sampler, with linear filtering: each lookup is a soft 2 x 2 test.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok_) Log::Write("gl: the shadow map's framebuffer is not complete; the world draws without shadows");
}

ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

void ShadowMap::Begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace sg::desktop
