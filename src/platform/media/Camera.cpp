/*
 * Converts between screen pixels and world space for a camera that looks along its local +Z. Both
 * directions rest on the same view rectangle, field of view and Aspect(), so a change to one needs
 * the matching change in the other.
 */
#include "platform/media/Camera.h"

#include <cmath>

#include "platform/device/Screen.h"

namespace sg {

SG_REGISTER(Camera) {
    r.Field("fieldOfView", &Camera::fieldOfView);
    r.Field("nearClip", &Camera::nearClip);
    r.Field("farClip", &Camera::farClip);
}

Camera* Camera::Main() {
    Scene* s = Engine::CurrentScene();
    if (!s) return nullptr;
    for (Camera* c : s->FindComponents<Camera>())
        if (c->enabled() && c->gameObject().tag == "MainCamera") return c;
    return nullptr;
}

float Camera::Aspect() const {
    float w = Screen::Width() * viewW, h = Screen::Height() * viewH;
    // An empty view has no ratio, so 1 stands in and avoids a division by zero.
    return h > 0 ? w / h : 1.0f;
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    float w = Screen::Width() * viewW, h = Screen::Height() * viewH;
    // In a full view 1000 pixels wide, pixel 750 gives 0.75 * 2 - 1 = 0.5.
    float nx = w > 0 ? ((pixel.x - Screen::Width() * viewX) / w) * 2 - 1 : 0;   // -1 left .. 1 right
    float ny = h > 0 ? ((pixel.y - Screen::Height() * viewY) / h) * 2 - 1 : 0;  // -1 bottom .. 1 top
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    Vec3 local{nx * tanHalf * Aspect(), ny * tanHalf, 1.0f};
    const GameObject& o = gameObject();
    return Ray{o.Position(), (o.Rotation() * local).Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const GameObject& o = gameObject();
    Vec3 local = o.Rotation().Inverse() * (world - o.Position());
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // A point level with the camera has no pixel, so x and y are just 0.
    if (std::fabs(local.z) < 1e-6f) return {0, 0, local.z};
    // Behind the camera z is negative and mirrors the result, so callers should check z before
    // using x and y.
    float nx = local.x / (local.z * tanHalf * Aspect());
    float ny = local.y / (local.z * tanHalf);
    float w = Screen::Width() * viewW, h = Screen::Height() * viewH;
    return {Screen::Width() * viewX + (nx + 1) * 0.5f * w, Screen::Height() * viewY + (ny + 1) * 0.5f * h,
            local.z};
}

}  // namespace sg
