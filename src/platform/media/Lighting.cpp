/*
 * Boils a scene's light and environment components down to one WorldLighting value. Of starts from
 * Plain, then the first enabled Light and the first enabled Environment each overwrite their own
 * part, so a scene with only a Light keeps the flat ambient. Nothing is stored between calls. The
 * registrations list the components' fields by name.
 */
#include "platform/media/Lighting.h"

#include <algorithm>
#include <cmath>

namespace sg {

SG_REGISTER(Light) {
    r.Field("color", &Light::color);
    r.Field("intensity", &Light::intensity);
    r.Field("shadows", &Light::shadows);
    r.Field("shadowStrength", &Light::shadowStrength);
    r.Field("shadowDistance", &Light::shadowDistance);
    r.Op("SetIntensity", &Light::SetIntensity);
}

SG_REGISTER(Environment) {
    r.Field("skyAmbient", &Environment::skyAmbient);
    r.Field("groundAmbient", &Environment::groundAmbient);
    r.Field("drawSky", &Environment::drawSky);
    r.Field("skyTop", &Environment::skyTop);
    r.Field("skyHorizon", &Environment::skyHorizon);
    r.Field("skyGround", &Environment::skyGround);
    r.Field("sunGlow", &Environment::sunGlow);
    r.Field("fogStart", &Environment::fogStart);
    r.Field("fogEnd", &Environment::fogEnd);
}

namespace {

Vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

// Runs before std::max and std::clamp, which can hand a NaN on because comparisons with it are
// false.
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

template <class T>
const T* First(const Scene& scene) {
    for (const T* c : scene.FindComponents<T>())
        if (c->enabled()) return c;
    return nullptr;
}

}  // namespace

WorldLighting WorldLighting::Plain() {
    WorldLighting w;
    w.sunDirection = (Quat::Euler(50, -30, 0) * Vec3::Forward()).Normalized();
    w.sunLight = {0.5f, 0.5f, 0.5f};
    w.skyAmbient = w.groundAmbient = {0.55f, 0.55f, 0.55f};
    return w;
}

WorldLighting WorldLighting::Of(const Scene& scene) {
    WorldLighting w = Plain();
    const Light* sun = First<Light>(scene);
    const Environment* env = First<Environment>(scene);
    if (!sun && !env) return w;
    w.fromScene = true;
    if (sun) {
        const Vec3 d = sun->gameObject().Rotation() * Vec3::Forward();
        // A direction shorter than about 0.0001 can't be normalized reliably; the plain one stays,
        // so sunDirection is still a unit vector.
        if (d.SqrLength() > 1e-8f) w.sunDirection = d.Normalized();
        w.sunLight = Rgb(sun->color) * std::max(Finite(sun->intensity, 1), 0.0f);
        w.shadowStrength = std::clamp(Finite(sun->shadowStrength, 0), 0.0f, 1.0f);
        w.shadowDistance = std::max(Finite(sun->shadowDistance, 0), 0.0f);
        // Needs the cleaned values above: a NaN strength has become 0 and turns shadows off here.
        w.shadows = sun->shadows && w.shadowStrength > 0 && w.shadowDistance > 0;
    } else {
        w.sunLight = {};  // an environment alone: ambient light only
    }
    if (env) {
        w.skyAmbient = Rgb(env->skyAmbient);
        w.groundAmbient = Rgb(env->groundAmbient);
        w.drawSky = env->drawSky;
        w.skyTop = Rgb(env->skyTop);
        w.skyHorizon = Rgb(env->skyHorizon);
        w.skyGround = Rgb(env->skyGround);
        w.sunGlow = std::clamp(Finite(env->sunGlow, 0), 0.0f, 1.0f);
        w.fogStart = Finite(env->fogStart, 0);
        w.fogEnd = Finite(env->fogEnd, 0);
        // Haze that ends at or behind the eye is off too: -50 to -10 rises but gives false, while
        // the default 80 to 420 gives true.
        w.fog = w.fogEnd > w.fogStart && w.fogEnd > 0;
    }
    return w;
}

}  // namespace sg
