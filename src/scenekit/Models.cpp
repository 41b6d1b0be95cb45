/*
 * Builds small models out of primitive shapes: parts of buildings, vehicles, fire and smoke.
 * Positions are relative to the parent; Dome, Arch and Fire group their parts under empty
 * children, while the vehicles add theirs straight to the parent. Cylinders and capsules are two
 * units tall at scale 1, so their y scale is half the wanted length, whereas boxes, cones, domes
 * and roofs take the full one. A building's front wall faces -z, but the vehicles point along +z.
 */
#include "scenekit/Models.h"

#include <algorithm>
#include <cmath>

#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneStyle.h"

using namespace sg;

namespace kit {

namespace {

constexpr float kSqrtHalf = 0.70710678f;
constexpr float kGableRise = 0.4f;  // a ridge roof rises this share of its depth
constexpr Color kDark{0.10f, 0.10f, 0.11f, 1};
constexpr Color kGlow{1.0f, 0.72f, 0.30f, 1};

// Factors above 1 brighten and each channel stops at 1: at 1.1, 0.8 becomes 0.88 and 0.95 becomes
// 1. The alpha is kept.
Color Shade(Color c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

// A part that gives off its own light (a flame, a motor), unshadowed and casting no shadow.
GameObject& Glow(GameObject& part, float strength = 0.8f) {
    // The part must have a MeshRenderer, and its colour must be set already, since the glow is
    // derived from it.
    auto* mesh = part.GetComponent<MeshRenderer>();
    mesh->emission = Shade(mesh->color, strength);
    mesh->castShadows = false;
    return part;
}

// A metal skin: a highlight where the sun glances off and a light rim against the sky.
void Metal(GameObject& parent) {
    // Reaches the parts that exist at the time of the call; one added later keeps its plain skin.
    // Taking the larger value leaves a part that is already shinier as it is.
    for (MeshRenderer* m : parent.GetComponentsInChildren<MeshRenderer>(true)) {
        m->specular = std::max(m->specular, 0.5f);
        m->rim = std::max(m->rim, 0.35f);
    }
}

}  // namespace

GameObject& Column(GameObject& parent, std::string name, Vec3 base, float diameter, float height,
                   Color color) {
    // The base is the middle of the underside, so the centre goes up by half the height: a column
    // 3 high on y 1 has its centre at 2.5 and a y scale of 1.5.
    return Shape(parent, std::move(name), PrimitiveShape::Cylinder, {base.x, base.y + height / 2, base.z},
                 {diameter, height / 2, diameter}, color);
}

GameObject& Gable(GameObject& parent, std::string name, Vec3 top, float width, float depth, Color color) {
    // A depth of 5 gives a rise of 2, and lifting the centre by half of that rests the eaves on
    // top.
    const float rise = depth * kGableRise;
    // The built-in roof has its ridge along z: turned a quarter round, it runs along x.
    return Shape(parent, std::move(name), PrimitiveShape::Roof, top + Vec3{0, rise / 2, 0},
                 {depth, rise, width}, color, {0, 90, 0});
}

GameObject& Vault(GameObject& parent, std::string name, Vec3 top, float width, float depth, Color color) {
    // A whole cylinder lying along x with its axis at the height of top: the lower half sinks into
    // the building and the upper half shows as a vault depth / 2 high.
    return Shape(parent, std::move(name), PrimitiveShape::Cylinder, top, {depth, width / 2, depth}, color,
                 {0, 0, 90});
}

GameObject& Dome(GameObject& parent, std::string name, Vec3 base, float diameter, Color color, Color drum) {
    GameObject& d = Empty(parent, std::move(name), base);
    // For a diameter of 10 the drum is 1.8 high and 9.2 wide, so the cap overhangs it a little.
    // The cap spans 1.8 to 6.8, and the finial starts at 6.6, sunk slightly into the cap so that
    // no gap shows at its foot.
    const float drumHeight = diameter * 0.18f;
    Column(d, "Drum", {}, diameter * 0.92f, drumHeight, drum);
    Shape(d, "Cap", PrimitiveShape::Dome, {0, drumHeight + diameter / 4, 0},
          {diameter, diameter / 2, diameter}, color);
    Shape(d, "Finial", PrimitiveShape::Cone, {0, drumHeight + diameter * 0.56f, 0},
          {diameter * 0.1f, diameter * 0.16f, diameter * 0.1f}, style::kGold);
    return d;
}

GameObject& Arch(GameObject& parent, std::string name, Vec3 base, float width, float height, Color color) {
    GameObject& a = Empty(parent, std::move(name), base);
    // The head is a disc of radius width / 2 centred on the top of the straight part. An arch 2
    // wide and 3 high has 2 of straight wall and its crown at 3. When the height is less than half
    // the width, the straight part is 0 and the head alone sets the height.
    const float straight = std::max(0.0f, height - width / 2);
    // Flat on the wall: neither part casts a shadow.
    Box(a, "Opening", {0, straight / 2, -0.02f}, {width, straight, 0.06f}, color)
        .GetComponent<MeshRenderer>()
        ->castShadows = false;
    // Turned to face the front; a y scale of 0.03 makes it 0.06 thick, the same as the opening, so
    // the two lie flush.
    Shape(a, "Head", PrimitiveShape::Cylinder, {0, straight, -0.02f}, {width, 0.03f, width}, color,
          {90, 0, 0})
        .GetComponent<MeshRenderer>()
        ->castShadows = false;
    return a;
}

void Windows(GameObject& parent, std::string name, Wall wall, Vec3 centre, float span, float height,
             int columns, int rows, Color glass, float fill) {
    // Also keeps the divisions below from dividing by zero.
    if (columns <= 0 || rows <= 0) return;
    const float cellW = span / columns, cellH = height / rows;
    // Panes are a little taller in their cell than they are wide: a fill of 0.5 takes half the
    // cell's width and 0.65 of its height. The height share stops at 0.8, which keeps a strip of
    // wall between rows.
    const float paneW = cellW * fill, paneH = cellH * std::min(0.8f, fill + 0.15f);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Distance of the cell's middle from the wall's middle: a span of 12 in 4 columns
            // gives -4.5, -1.5, 1.5 and 4.5.
            const float along = -span / 2 + cellW * (c + 0.5f);
            const float y = centre.y - height / 2 + cellH * (r + 0.5f);
            const std::string n = name + std::to_string(r) + std::to_string(c);
            // The centre lies on the wall's surface. Moving the pane outward by 0.03, half its
            // thickness, puts its back on the wall and all of it in view. On the side walls the
            // columns run along z.
            const Vec3 at = wall == Wall::Front  ? Vec3{centre.x + along, y, centre.z - 0.03f}
                            : wall == Wall::Left ? Vec3{centre.x - 0.03f, y, centre.z + along}
                                                 : Vec3{centre.x + 0.03f, y, centre.z + along};
            // The thin side follows the wall's normal, z at the front and x at the sides.
            const Vec3 size = wall == Wall::Front ? Vec3{paneW, paneH, 0.06f} : Vec3{0.06f, paneH, paneW};
            // Flat on the wall, a pane casts no shadow.
            Box(parent, n, at, size, glass).GetComponent<MeshRenderer>()->castShadows = false;
        }
}

// Draws windows as a surface pattern on the walls' own renderer, adding no objects, unlike Windows
// above. An object without a renderer comes back unchanged.
GameObject& WindowPattern(GameObject& walls, float cell, Color glass, Color light) {
    if (auto* mesh = walls.GetComponent<MeshRenderer>()) {
        mesh->pattern = SurfacePattern::Windows;
        mesh->patternColor = glass;
        mesh->patternScale = cell;
        mesh->emission = light;
    }
    return walls;
}

void Jet(GameObject& parent, float length, Color body, Color accent) {
    // Every size and offset is a share of the length, so the jet keeps its proportions at any
    // scale.
    const float l = length;
    Shape(parent, "Fuselage", PrimitiveShape::Capsule, {0, 0, 0}, {l * 0.14f, l * 0.5f, l * 0.14f}, body,
          {90, 0, 0});
    Shape(parent, "Canopy", PrimitiveShape::Sphere, {0, l * 0.07f, l * 0.22f},
          {l * 0.1f, l * 0.08f, l * 0.22f}, Color{0.12f, 0.16f, 0.22f, 1});
    // Each wing is a slab swept back from the fuselage's middle.
    for (int s : {-1, 1}) {
        // The sign flips both the offset and the turn, which makes the left and right parts mirror
        // images.
        const float fs = static_cast<float>(s);
        Box(parent, s < 0 ? "WingL" : "WingR", {fs * l * 0.26f, -l * 0.01f, -l * 0.04f},
            {l * 0.46f, l * 0.025f, l * 0.22f}, body, {0, fs * -28.0f, 0});
        Box(parent, s < 0 ? "TailplaneL" : "TailplaneR", {fs * l * 0.12f, 0, -l * 0.42f},
            {l * 0.2f, l * 0.02f, l * 0.1f}, body, {0, fs * -30.0f, 0});
        // Shares the wing's turn but sits higher, so the paint shows: at length 10 the wing's top
        // is at 0.025 and the stripe's at 0.18.
        Box(parent, s < 0 ? "StripeL" : "StripeR", {fs * l * 0.4f, l * 0.005f, -l * 0.12f},
            {l * 0.1f, l * 0.026f, l * 0.08f}, accent, {0, fs * -28.0f, 0});
    }
    Box(parent, "Fin", {0, l * 0.12f, -l * 0.4f}, {l * 0.02f, l * 0.2f, l * 0.14f}, accent, {-25, 0, 0});
    // A thin disc centred on the fuselage's end, so half of its thickness stands out behind.
    Shape(parent, "Engine", PrimitiveShape::Cylinder, {0, 0, -l * 0.5f}, {l * 0.09f, l * 0.02f, l * 0.09f},
          kGlow, {90, 0, 0});
}

void Missile(GameObject& parent, float length, float diameter, Color body, Color nose) {
    const float l = length, d = diameter;
    // The body covers 0.84 of the length and the nose adds 1.2 diameters in front of it. With
    // length 4 and diameter 0.5 the body runs from -1.68 to 1.68 and the nose on to 2.28.
    Shape(parent, "Body", PrimitiveShape::Cylinder, {}, {d, l * 0.42f, d}, body, {90, 0, 0});
    // The cone's point is at its top: turned forward it points along +z.
    Shape(parent, "Nose", PrimitiveShape::Cone, {0, 0, l * 0.42f + d * 0.6f}, {d, d * 1.2f, d}, nose,
          {90, 0, 0});
    // Two crossed slabs make the four fins.
    Box(parent, "FinsA", {0, 0, -l * 0.36f}, {d * 2.6f, d * 0.12f, l * 0.16f}, Shade(body, 0.7f));
    Box(parent, "FinsB", {0, 0, -l * 0.36f}, {d * 0.12f, d * 2.6f, l * 0.16f}, Shade(body, 0.7f));
    // Called before the motor is added, so the glowing part gets no metal highlight or rim.
    Metal(parent);
    Glow(Shape(parent, "Motor", PrimitiveShape::Cylinder, {0, 0, -l * 0.43f}, {d * 0.8f, 0.02f, d * 0.8f},
               kGlow, {90, 0, 0}));
}

// Fixed in size, with y 0 as the ground: the belts start 0.05 above it.
void Tank(GameObject& parent, Color paint) {
    const Color tracks{0.14f, 0.14f, 0.13f, 1};
    Box(parent, "Hull", {0, 0.75f, 0}, {2.4f, 0.7f, 4.4f}, paint);
    Box(parent, "Glacis", {0, 0.95f, 1.9f}, {2.3f, 0.5f, 0.9f}, Shade(paint, 0.9f), {-30, 0, 0});
    for (int s : {-1, 1}) {
        const float x = static_cast<float>(s) * 1.3f;
        GameObject& side = Empty(parent, s < 0 ? "TrackL" : "TrackR", {x, 0, 0});
        Box(side, "Belt", {0, 0.45f, 0}, {0.55f, 0.8f, 4.5f}, tracks);
        // Wheels stand at z -1.4, 0 and 1.4. The sign of s puts them on the outer face of the
        // belt, where they project about 0.035.
        for (int w = 0; w < 3; ++w)
            Shape(side, "Wheel" + std::to_string(w), PrimitiveShape::Cylinder,
                  {static_cast<float>(s) * 0.29f, 0.4f, -1.4f + w * 1.4f}, {0.62f, 0.02f, 0.62f},
                  Color{0.25f, 0.25f, 0.24f, 1}, {0, 0, 90});
    }
    Box(parent, "Turret", {0, 1.4f, -0.3f}, {1.7f, 0.65f, 2.0f}, Shade(paint, 1.1f));
    // The barrel is 2.6 long, from z 0.5 to 3.1; the turret ends at 0.7, so the gun's rear is
    // hidden inside it.
    Shape(parent, "Gun", PrimitiveShape::Cylinder, {0, 1.45f, 1.8f}, {0.22f, 1.3f, 0.22f}, Shade(paint, 0.8f),
          {90, 0, 0});
    // Starts just below the turret's top at 1.725, which leaves no gap.
    Column(parent, "Hatch", {0.35f, 1.7f, -0.6f}, 0.5f, 0.15f, Shade(paint, 0.8f));
}

void Quadcopter(GameObject& parent, Color body) {
    const Color arms{0.1f, 0.1f, 0.1f, 1}, rotor{0.7f, 0.72f, 0.75f, 0.45f};
    Box(parent, "Body", {0, 0, 0}, {0.32f, 0.12f, 0.42f}, body);
    Box(parent, "ArmA", {0, 0, 0}, {0.9f, 0.04f, 0.06f}, arms, {0, 45, 0});
    Box(parent, "ArmB", {0, 0, 0}, {0.9f, 0.04f, 0.06f}, arms, {0, -45, 0});
    // Distance of an arm's tip from the middle along x and z: half the arm, 0.45, turned by 45
    // degrees gives about 0.318.
    const float r = 0.9f * 0.5f * kSqrtHalf;
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the side in x and the next bit the side in z, so 0 to 3 visit the
        // four arm tips once each.
        const float x = (i % 2 ? 1.0f : -1.0f) * r, z = (i / 2 ? 1.0f : -1.0f) * r;
        Column(parent, "Motor" + std::to_string(i), {x, 0, z}, 0.07f, 0.06f, arms);
        // The motor is 0.06 high, so the see-through rotor disc rests right on it.
        Column(parent, "Rotor" + std::to_string(i), {x, 0.06f, z}, 0.34f, 0.01f, rotor);
    }
    // Placed at the +z end of the body, which marks the front.
    Ball(parent, "Eye", {0, -0.02f, 0.22f}, 0.09f, Color{0.05f, 0.05f, 0.08f, 1});
}

void Fire(GameObject& parent, float size) {
    const float s = size;
    // Flames and smoke get an object each, because each has a particle system of its own and
    // SmokeColumn adds one to the object it is given.
    GameObject& flames = Empty(parent, "Flames");
    constexpr Color kFlame{1.0f, 0.42f, 0.08f, 0.85f};
    // Tongues of flame: cones leaning out from a bright heart, giving off their own light.
    Glow(Shape(flames, "Tongue0", PrimitiveShape::Cone, {0, s * 0.55f, 0}, {s * 0.7f, s * 1.1f, s * 0.7f},
               kFlame));
    Glow(Shape(flames, "Tongue1", PrimitiveShape::Cone, {s * 0.28f, s * 0.35f, s * 0.1f},
               {s * 0.45f, s * 0.7f, s * 0.45f}, kFlame, {0, 0, -12}));
    Glow(Shape(flames, "Tongue2", PrimitiveShape::Cone, {-s * 0.25f, s * 0.32f, -s * 0.08f},
               {s * 0.45f, s * 0.65f, s * 0.45f}, kFlame, {0, 0, 14}));
    Glow(Shape(flames, "Heart", PrimitiveShape::Cone, {0, s * 0.3f, 0}, {s * 0.4f, s * 0.6f, s * 0.4f},
               style::kFireCore),
         1.0f);
    auto* ps = flames.AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->duration = 2.0f;
    ps->startColor = style::kFire;
    // At 18 a second and 0.6 s of life about 11 particles are alive at once, whatever the size.
    // Speed, particle size and radius grow with s, so a larger fire is bigger but not denser.
    ps->rateOverTime = 18.0f;
    ps->startLifetime = 0.6f;
    ps->startSpeed = s * 1.2f;
    ps->startSize = s * 0.45f;
    ps->sizeOverLifetime = 0.3f;
    ps->colorOverLifetime = style::kFireFade;
    ps->spreadAngle = 15.0f;
    ps->emitRadius = s * 0.25f;
    // The positive y pulls the particles upward.
    ps->gravity = {0, 1.0f, 0};
    ps->worldSpace = true;
    ps->additive = true;
    // Starts at 0.9 of the size, just below the tip of the tallest tongue at 1.1.
    GameObject& smoke = Empty(parent, "Smoke", {0, s * 0.9f, 0});
    SmokeColumn(smoke, s, style::kSmoke);
}

void SmokeColumn(GameObject& parent, float size, Color color) {
    const float s = size;
    // The upper puff is larger and has 0.7 of the alpha, so the smoke looks thinner as it rises.
    const Color thin{color.r, color.g, color.b, color.a * 0.7f};
    Shape(parent, "Puff0", PrimitiveShape::Sphere, {0, s * 0.3f, 0}, {s * 0.8f, s * 0.7f, s * 0.8f}, color);
    Shape(parent, "Puff1", PrimitiveShape::Sphere, {s * 0.25f, s * 1.0f, s * 0.1f},
          {s * 1.1f, s * 0.9f, s * 1.1f}, thin);
    auto* ps = parent.AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->duration = 3.0f;
    ps->startColor = color;
    // With a life of 3 s this keeps about 18 particles alive, and at 0.6 * s a second each climbs
    // 1.8 * s by its starting speed alone.
    ps->rateOverTime = 6.0f;
    ps->startLifetime = 3.0f;
    ps->startSpeed = s * 0.6f;
    ps->startSize = s * 0.7f;
    ps->sizeOverLifetime = 2.8f;
    ps->colorOverLifetime = {1, 1, 1, 0};
    ps->spreadAngle = 12.0f;
    ps->emitRadius = s * 0.2f;
    // Lifts the smoke and pushes it toward +x, so the column leans to one side.
    ps->gravity = {0.2f, 0.15f, 0};
    ps->worldSpace = true;
}

}  // namespace kit
