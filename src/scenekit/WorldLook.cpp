#include "scenekit/WorldLook.h"

#include <cmath>
#include <string_view>

#include "platform/media/Lighting.h"
#include "platform/media/MeshRenderer.h"
#include "scenekit/SceneKit.h"

using namespace sg;

namespace kit {
namespace {

struct LookRow {
    Vec3 sunEuler;  // pitch down from the horizon, then the way it shines (yaw)
    Color sun;
    float intensity;
    bool shadows;
    Color skyAmbient, groundAmbient;
    Color skyTop, skyHorizon, skyGround;
    float sunGlow;
    float fogStart, fogEnd;
};

// The sun stands to the side of each scene's camera, so fronts are lit, sides shaded, and the
// shadows fall across the view where a player sees them. The word board is read as a flat
// surface, close up: its keys throw no shadows.
const LookRow& RowOf(Look look) {
    static const LookRow kCity{{42, 52, 0},
                               {1.0f, 0.94f, 0.82f, 1},
                               0.85f,
                               true,
                               {0.50f, 0.56f, 0.66f, 1},
                               {0.38f, 0.34f, 0.28f, 1},
                               {0.27f, 0.50f, 0.82f, 1},
                               {0.80f, 0.86f, 0.92f, 1},
                               {0.55f, 0.58f, 0.60f, 1},
                               0.55f,
                               110,
                               520};
    static const LookRow kAttack{{30, 70, 0},
                                 {1.0f, 0.86f, 0.66f, 1},
                                 0.9f,
                                 true,
                                 {0.50f, 0.52f, 0.58f, 1},
                                 {0.42f, 0.36f, 0.28f, 1},
                                 {0.34f, 0.50f, 0.74f, 1},
                                 {0.90f, 0.82f, 0.70f, 1},
                                 {0.62f, 0.56f, 0.46f, 1},
                                 0.8f,
                                 60,
                                 330};
    static const LookRow kDefence{{36, 68, 0},
                                  {0.92f, 0.92f, 0.96f, 1},
                                  0.6f,
                                  true,
                                  {0.55f, 0.58f, 0.66f, 1},
                                  {0.36f, 0.35f, 0.33f, 1},
                                  {0.38f, 0.46f, 0.62f, 1},
                                  {0.70f, 0.74f, 0.80f, 1},
                                  {0.50f, 0.50f, 0.50f, 1},
                                  0.3f,
                                  70,
                                  380};
    static const LookRow kDrone{{48, 30, 0},
                                {1.0f, 0.97f, 0.88f, 1},
                                0.85f,
                                true,
                                {0.52f, 0.58f, 0.68f, 1},
                                {0.36f, 0.36f, 0.28f, 1},
                                {0.26f, 0.52f, 0.86f, 1},
                                {0.82f, 0.88f, 0.94f, 1},
                                {0.55f, 0.60f, 0.55f, 1},
                                0.55f,
                                90,
                                450};
    static const LookRow kWord{{55, 35, 0},
                               {1.0f, 0.95f, 0.86f, 1},
                               0.7f,
                               false,
                               {0.58f, 0.60f, 0.66f, 1},
                               {0.42f, 0.38f, 0.32f, 1},
                               {0.32f, 0.50f, 0.76f, 1},
                               {0.82f, 0.84f, 0.86f, 1},
                               {0.50f, 0.50f, 0.48f, 1},
                               0.4f,
                               40,
                               200};
    switch (look) {
        case Look::Attack:
            return kAttack;
        case Look::Defence:
            return kDefence;
        case Look::Drone:
            return kDrone;
        case Look::Word:
            return kWord;
        case Look::City:
            break;
    }
    return kCity;
}

// The land and sea beyond a scene's own: planes 3 km across, a little under the scene's surfaces.
constexpr Vec3 kHorizonScale{300, 1, 300};
constexpr float kHorizonDrop = 0.06f;
constexpr float kHorizonCell = 24.0f;

// The object's name or one of its parents' is `name`.
bool Under(const GameObject& o, std::string_view name) {
    for (const GameObject* p = &o; p; p = p->Parent())
        if (p->name == name) return true;
    return false;
}

}  // namespace

void GroundSurface(MeshRenderer& mesh, float cell) {
    mesh.pattern = SurfacePattern::Noise;
    mesh.patternScale = cell;
    const Color c = mesh.color;
    // Drier, lighter patches: the earth between fields and paths.
    mesh.patternColor = {c.r * 0.80f + 0.10f, c.g * 0.78f + 0.08f, c.b * 0.74f + 0.05f, 1};
}

void SeaSurface(MeshRenderer& mesh) {
    mesh.pattern = SurfacePattern::Water;
    mesh.patternScale = 5.0f;
    mesh.specular = 0.9f;
    mesh.castShadows = false;
    const Color c = mesh.color;
    mesh.patternColor = {c.r * 0.55f + 0.35f, c.g * 0.55f + 0.40f, c.b * 0.55f + 0.42f,
                         1};  // foam and crests
}

GameObject& WorldLook(Scene& scene, Look look) {
    const LookRow& row = RowOf(look);
    GameObject& o = scene.CreateObject("WorldLook");
    o.SetLocalEulerAngles(row.sunEuler);
    auto* sun = o.AddComponent<Light>();
    sun->color = row.sun;
    sun->intensity = row.intensity;
    sun->shadows = row.shadows;
    auto* env = o.AddComponent<Environment>();
    env->skyAmbient = row.skyAmbient;
    env->groundAmbient = row.groundAmbient;
    env->skyTop = row.skyTop;
    env->skyHorizon = row.skyHorizon;
    env->skyGround = row.skyGround;
    env->sunGlow = row.sunGlow;
    env->fogStart = row.fogStart;
    env->fogEnd = row.fogEnd;
    const MeshRenderer *ground = nullptr, *sea = nullptr;
    for (MeshRenderer* m : scene.FindComponents<MeshRenderer>(true)) {
        const GameObject& at = m->gameObject();
        if (Under(at, "Sea")) {
            SeaSurface(*m);
            if (!sea) sea = m;
        } else if (Under(at, "Ground")) {
            GroundSurface(*m);
            if (!ground || at.Position().y < ground->gameObject().Position().y) ground = m;
        }
    }
    // The land runs on to the horizon in the ground's colour, just under the scene's own ground; a
    // sea runs on from its near shore. Both fade into the haze long before their edges.
    if (ground) {
        const float y = ground->gameObject().Position().y - kHorizonDrop;
        GameObject& land =
            Shape(o, "HorizonLand", PrimitiveShape::Plane, {0, y, 0}, kHorizonScale, ground->color);
        MeshRenderer& m = *land.GetComponent<MeshRenderer>();
        GroundSurface(m, kHorizonCell);
        m.castShadows = false;
        land.localRotation = o.localRotation.Inverse();  // level, whatever way the sun shines
        land.localPosition = land.localRotation * Vec3{0, y, 0};
    }
    if (sea) {
        const GameObject& at = sea->gameObject();
        const float shore = at.Position().z - 5.0f * std::fabs(at.LossyScale().z);
        const float y = at.Position().y - kHorizonDrop / 2;
        const Vec3 centre{0, y, shore + kHorizonScale.z * 5.0f};
        GameObject& open = Shape(o, "HorizonSea", PrimitiveShape::Plane, {}, kHorizonScale, sea->color);
        open.localRotation = o.localRotation.Inverse();
        open.localPosition = open.localRotation * centre;
        SeaSurface(*open.GetComponent<MeshRenderer>());
    }
    return o;
}

}  // namespace kit
