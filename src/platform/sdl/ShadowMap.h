#pragma once
#include <array>

#include "platform/sdl/GlProgram.h"
#include "platform/sdl/Mat4.h"

namespace sg::desktop {

// A box in world space, along the axes.
struct WorldBox {
    Vec3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    bool Empty() const { return !(min.x <= max.x && min.y <= max.y && min.z <= max.z); }
    void Add(Vec3 p);
    void Add(const WorldBox& b);
};

// Where the sun's shadow map looks: an orthographic view along the sunlight over the part of the
// world the eye sees (as far as the shadow distance, and no farther than the world reaches), deep
// enough toward the sun to take in every shape that can throw a shadow into it.
struct ShadowFit {
    bool ok = false;  // false: nothing to shadow (no world in view, or no usable sun)
    Mat4 viewProj;    // world to the shadow map's clip space (-1..1 on every axis)
};

// `view`: the eight corners of the part of the eye's view that gets shadows; `world`: the box of
// every drawn shape; `casters`: the box of the shapes that throw shadows. The square the map covers
// moves in steps of one of its `mapSize` texels, so the shadows' edges stay still while the camera
// pans.
ShadowFit FitShadow(Vec3 sunDirection, const std::array<Vec3, 8>& view, const WorldBox& world,
                    const WorldBox& casters, int mapSize);

// The corners of a camera's view from `nearDist` to `farDist` in front of the eye.
std::array<Vec3, 8> ViewCorners(Vec3 eye, Quat rotation, float verticalFovDegrees, float aspect,
                                float nearDist, float farDist);

// The depth texture the sun's view is drawn into, and its framebuffer. Needs a current context.
class ShadowMap {
  public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Ok() const { return ok_; }
    int Size() const { return size_; }
    GLuint Texture() const { return texture_; }
    // Binds the framebuffer and clears its depth; the caller sets its viewport back afterwards.
    void Begin();

  private:
    int size_;
    bool ok_ = false;
    GLuint texture_ = 0, framebuffer_ = 0;
};

}  // namespace sg::desktop
