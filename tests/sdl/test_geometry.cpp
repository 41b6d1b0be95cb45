#ifdef SANGAR_DESKTOP_TESTS
// What the desktop renderer draws with, checked without a window: the built-in shapes' triangles,
// the camera matrices (which must agree with the engine's own Camera, or taps would miss what is
// drawn), and the generated sprites.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DesktopTest.h"
#include "platform/base/Log.h"
#include "platform/device/Screen.h"
#include "platform/media/Camera.h"
#include "platform/sdl/Mat4.h"
#include "platform/sdl/PrimitiveMesh.h"
#include "platform/sdl/ShadowMap.h"
#include "platform/sdl/SpriteAtlas.h"

using namespace sg;
using namespace sg::desktop;

namespace {

// Every edge of a solid, its vertices welded by position, is used once each way: the surface has
// no hole or crack, and no triangle faces the wrong way against its neighbours.
int OpenEdges(const PrimitiveMesh& m) {
    auto key = [](Vec3 p) {
        auto q = [](float f) { return static_cast<long long>(std::lround(f * 1e4f)); };
        return std::tuple{q(p.x), q(p.y), q(p.z)};
    };
    std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;  // +1 one way, -1 back
    for (size_t i = 0; i < m.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const auto a = key(m.vertices[m.indices[i + k]].position);
            const auto b = key(m.vertices[m.indices[i + (k + 1) % 3]].position);
            if (a < b)
                ++edges[{a, b}];
            else
                --edges[{b, a}];
        }
    return static_cast<int>(
        std::count_if(edges.begin(), edges.end(), [](const auto& e) { return e.second != 0; }));
}

// The volume the triangles enclose, positive when they face out (each counts the cone to the origin).
float SignedVolume(const PrimitiveMesh& m) {
    double v = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        v += Dot(a, Cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

TEST(DesktopMesh, ShapesHaveTheirSizesAndFaceOutward) {
    constexpr float kArchOpening = 0.6f * 0.6f + kPi * 0.3f * 0.3f / 2;  // straight part and half disc
    struct Case {
        PrimitiveShape shape;
        const char* name;
        float volume;  // a solid's, within 7% (curves are made of flat faces); 0: flat
        Vec3 facing;   // for a flat shape, the one way all faces point
    };
    const Case cases[] = {
        {PrimitiveShape::Cube, "cube", 1, {}},
        {PrimitiveShape::Sphere, "sphere", kPi / 6, {}},
        {PrimitiveShape::Capsule, "capsule", kPi / 6 + kPi / 4, {}},
        {PrimitiveShape::Cylinder, "cylinder", kPi / 2, {}},
        {PrimitiveShape::Plane, "plane", 0, {0, 1, 0}},
        {PrimitiveShape::Quad, "quad", 0, {0, 0, -1}},
        {PrimitiveShape::Cone, "cone", kPi / 12, {}},
        {PrimitiveShape::Dome, "dome", kPi / 6, {}},
        {PrimitiveShape::Wedge, "wedge", 0.5f, {}},
        {PrimitiveShape::Roof, "roof", 0.5f, {}},
        {PrimitiveShape::Pyramid, "pyramid", 1.0f / 3, {}},
        {PrimitiveShape::Arch, "arch", 1 - kArchOpening, {}},
        {PrimitiveShape::Torus, "torus", 2 * kPi * kPi * 0.4f * 0.1f * 0.1f, {}},
    };
    ASSERT_EQ(std::size(cases), static_cast<size_t>(kPrimitiveShapeCount));
    for (const Case& c : cases) {
        const PrimitiveMesh m = PrimitiveMesh::Build(c.shape);
        ASSERT_FALSE(m.indices.empty()) << c.name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const auto& v : m.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
            EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f) << c.name;
        }
        const ShapeBox box = LocalBox(c.shape);
        EXPECT_TRUE(Near(lo, box.min, 1e-4f) && Near(hi, box.max, 1e-4f))
            << c.name << " spans (" << lo.x << "," << lo.y << "," << lo.z << ") to (" << hi.x << "," << hi.y
            << "," << hi.z << ")";
        int wrongWay = 0, againstNormals = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size()) << c.name;
            const auto& a = m.vertices[m.indices[i]];
            const auto& b = m.vertices[m.indices[i + 1]];
            const auto& d = m.vertices[m.indices[i + 2]];
            const Vec3 face = Cross(b.position - a.position, d.position - a.position);
            if (c.volume == 0) wrongWay += Dot(face, c.facing) <= 0;
            againstNormals += Dot(face, a.normal + b.normal + d.normal) <= 0;
        }
        EXPECT_EQ(againstNormals, 0) << c.name << ": triangles whose normals point the other way";
        if (c.volume == 0) {
            EXPECT_EQ(wrongWay, 0) << c.name << ": triangles facing away (they would be culled)";
            continue;
        }
        EXPECT_EQ(OpenEdges(m), 0) << c.name << ": edges that do not meet a neighbour the other way";
        // Closed and facing out, the triangles enclose the solid's volume; facing in, its negative.
        EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * 0.07f) << c.name;
    }
}

class DesktopCamera : public sgtest::EngineFixture {};

TEST_F(DesktopCamera, ProjectionAgreesWithTheEngineCamera) {
    Screen::SetSize(1280, 720);
    StartScene([](Scene& s) {
        GameObject& o = s.CreateObject("Camera");
        o.tag = "MainCamera";
        o.AddComponent<Camera>();
    });
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    struct Case {
        Vec3 position, euler;
        float fov;
    };
    // The first camera looks straight ahead, the second adds pitch and yaw, and the third adds
    // roll and a narrower view. Rotations applied in the wrong order agree in the first case and
    // part in the later ones.
    const Case cameras[] = {
        {{0, 0, -10}, {0, 0, 0}, 60},
        {{3, 8, -12}, {30, -20, 0}, 60},
        {{-5, 2, 4}, {10, 135, 15}, 40},
    };
    const Vec3 points[] = {{0, 0, 0}, {1.5f, 0.5f, 2}, {-2, 1, 0.5f}, {0.3f, -1.2f, -1}};
    for (const Case& c : cameras) {
        cam->gameObject().localPosition = c.position;
        cam->gameObject().SetLocalEulerAngles(c.euler);
        cam->fieldOfView = c.fov;
        // The view matrix stands on the right because it acts first: world to camera, then camera
        // to clip space. Aspect and clip distances come from the engine's camera so that both
        // sides use the same frustum.
        const Mat4 vp = Mat4::Perspective(c.fov, cam->Aspect(), cam->nearClip, cam->farClip) *
                        Mat4::View(c.position, cam->gameObject().Rotation());
        for (Vec3 p : points) {
            const Vec3 engine = cam->WorldToScreenPoint(p);
            // The engine's z is the distance in front of the camera. For points behind it the
            // perspective divide would mirror the position, so comparing them would mean nothing.
            if (engine.z <= cam->nearClip) continue;  // behind the camera: not drawn
            const Vec3 ndc = vp.TransformPoint(p);
            // Maps -1..1 onto the screen: 0 becomes (0 + 1) * 0.5 * 1280 = 640, the middle. The
            // vertical needs no flip because engine pixels also count from the bottom.
            EXPECT_NEAR((ndc.x + 1) * 0.5f * 1280, engine.x, 0.05f)
                << "camera at " << c.position.x << " point x";
            EXPECT_NEAR((ndc.y + 1) * 0.5f * 720, engine.y, 0.05f)
                << "camera at " << c.position.x << " point y";
            EXPECT_GT(ndc.z, -1.0f);
            EXPECT_LT(ndc.z, 1.0f);
        }
    }
}

TEST(DesktopMatrices, DepthSpansNearToFarAndPlacementMatchesTheTransform) {
    const Mat4 p = Mat4::Perspective(60, 16.0f / 9, 0.5f, 100);
    EXPECT_NEAR(p.TransformPoint({0, 0, 0.5f}).z, -1, 1e-4f);
    EXPECT_NEAR(p.TransformPoint({0, 0, 100}).z, 1, 1e-3f);
    // Depth is not linear in distance: with these clip planes 10 lands near 0.910 and 20 near
    // 0.960. Only the order is checked, since that is what the depth test relies on.
    EXPECT_LT(p.TransformPoint({0, 0, 10}).z, p.TransformPoint({0, 0, 20}).z);  // nearer draws in front

    // An object's matrix carries its points where GameObject::TransformPoint does, and its normals
    // stay perpendicular to its surfaces under a squashing scale.
    sg::ResetProcessState();
    Scenes::Register(0, "T", [](Scene& s) {
        GameObject& parent = s.CreateObject("Parent");
        parent.localPosition = {1, 2, 3};
        parent.SetLocalEulerAngles({0, 45, 0});
        GameObject& child = parent.AddChild("Child");
        child.localPosition = {0, 1, 0};
        child.SetLocalEulerAngles({30, 0, 10});
        // Only the child has an uneven scale. Under an unevenly scaled parent a rotated child
        // would be sheared, which a position, rotation and scale cannot express.
        child.localScale = {2, 0.5f, 1};
    });
    Scenes::Load(0);
    // One frame is run after the load so that the scene is current and its objects can be found.
    Engine::Frame(1 / 60.0f);
    const GameObject& o = *Engine::CurrentScene()->FindPath("/Parent/Child");
    const Mat4 m = Mat4::Placement(o.Position(), o.Rotation(), o.LossyScale());
    for (Vec3 v : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0.3f, -0.7f, 0.5f}})
        EXPECT_TRUE(Near(m.TransformPoint(v), o.TransformPoint(v), 1e-4f));
    float n[9];
    NormalMatrix(o.Rotation(), o.LossyScale(), n);
    // These are perpendicular: 0.48 - 0.48 = 0. Scaling both by (2, 0.5, 1) gives (1.2, 0.4, 0)
    // and (1.6, -0.3, 0), whose product is 1.8. Dividing the normal by the scale instead gives
    // (0.3, 1.6, 0), and the product is 0 again.
    const Vec3 normal{0.6f, 0.8f, 0}, tangent{0.8f, -0.6f, 0};  // a surface of the unscaled shape
    // The nine values are stored column by column, so a row of the product picks every third one.
    const Vec3 tn{n[0] * normal.x + n[3] * normal.y + n[6] * normal.z,
                  n[1] * normal.x + n[4] * normal.y + n[7] * normal.z,
                  n[2] * normal.x + n[5] * normal.y + n[8] * normal.z};
    // Subtracting the transformed origin removes the translation, because a tangent is a direction
    // and not a point.
    const Vec3 tt = m.TransformPoint(tangent) - m.TransformPoint({0, 0, 0});
    EXPECT_NEAR(Dot(tn.Normalized(), tt.Normalized()), 0, 1e-4f);
    // Without a fixture to clean up, the scene registered here would stay behind for later tests.
    sg::ResetProcessState();
}

// The sun's shadow map covers what the eye sees of the world, reaches back toward the sun for
// shapes outside the view whose shadows fall into it, and spends its texels on the view rather
// than on the whole of a large world.
TEST(DesktopShadow, TheShadowMapFitsTheSeenWorldAndItsCasters) {
    auto box = [](Vec3 lo, Vec3 hi) {
        WorldBox b;
        b.Add(lo);
        b.Add(hi);
        return b;
    };
    auto inside = [](const Mat4& m, Vec3 p) {
        const Vec3 c = m.TransformPoint(p);
        return std::fabs(c.x) <= 1.0001f && std::fabs(c.y) <= 1.0001f && std::fabs(c.z) <= 1.0001f;
    };
    // A city 200 x 200 wide, seen from above its south edge looking north and down.
    const WorldBox world = box({-100, 0, -100}, {100, 40, 100});
    const Vec3 eye{0, 40, -110};
    const Quat look = Quat::Euler(40, 0, 0);
    const auto view = ViewCorners(eye, look, 60, 16.0f / 9, 0.3f, 120);
    struct Case {
        const char* what;
        Vec3 sunEuler;
    };
    const Case suns[] = {
        {"afternoon sun", {42, 52, 0}}, {"low sun", {15, -70, 0}}, {"sun overhead", {90, 0, 0}}};
    for (const Case& c : suns) {
        SCOPED_TRACE(c.what);
        const Vec3 sun = Quat::Euler(c.sunEuler) * Vec3::Forward();
        // A tower near the eye, and a tall one outside the view on the sun's side of it.
        const WorldBox tower = box({-5, 0, -60}, {5, 30, -50});
        const Vec3 beyond = Vec3{0, 10, -40} - sun * 60.0f;
        const WorldBox outside = box(beyond - Vec3{3, 10, 3}, beyond + Vec3{3, 10, 3});
        WorldBox casters = tower;
        casters.Add(outside);
        const ShadowFit fit = FitShadow(sun, view, world, casters, 2048);
        ASSERT_TRUE(fit.ok);
        // The tower lies in the map whole, and so does the ground its shadow falls on, where the eye
        // sees it and the world has ground.
        WorldBox seen;
        for (Vec3 p : view) seen.Add(p);
        for (Vec3 top : {Vec3{-5, 30, -60}, Vec3{5, 30, -50}, Vec3{-5, 30, -50}, Vec3{5, 30, -60}}) {
            EXPECT_TRUE(inside(fit.viewProj, top));
            const Vec3 falls = top + sun * (top.y / -sun.y);
            const bool inView = falls.x >= std::max(seen.min.x, world.min.x) &&
                                falls.x <= std::min(seen.max.x, world.max.x) &&
                                falls.z >= std::max(seen.min.z, world.min.z) &&
                                falls.z <= std::min(seen.max.z, world.max.z);
            if (inView) {
                EXPECT_TRUE(inside(fit.viewProj, falls)) << falls.x << "," << falls.z;
            }
        }
        // The caster beyond the view is within the map's depth, so its shadow reaches the ground.
        const Vec3 far = fit.viewProj.TransformPoint(beyond);
        EXPECT_GE(far.z, -1.0001f);
        // Far corners of the city that the eye cannot see cost no texels.
        EXPECT_FALSE(inside(fit.viewProj, {-100, 0, 100}) && inside(fit.viewProj, {100, 0, 100}));
    }
    // A small scene on a wide ground (a board on the land that runs to the horizon): the map
    // covers the few units where its shadows fall, not the ground the eye sees around it.
    {
        const WorldBox land = box({-1500, -1, -1500}, {1500, 0, 1500});
        const WorldBox board = box({-3, 0, -2}, {3, 0.5f, 2});
        const Vec3 sun = Quat::Euler(55, 35, 0) * Vec3::Forward();
        const ShadowFit fit =
            FitShadow(sun, ViewCorners({0, 8, -10}, Quat::Euler(40, 0, 0), 60, 16.0f / 9, 0.3f, 160), land,
                      board, 2048);
        ASSERT_TRUE(fit.ok);
        EXPECT_TRUE(inside(fit.viewProj, {-3, 0, -2}) && inside(fit.viewProj, {3, 0.5f, 2}));
        const float texelsPerUnit =
            (fit.viewProj.TransformPoint({1, 0, 0}).x - fit.viewProj.TransformPoint({0, 0, 0}).x) * 0.5f *
            2048;
        EXPECT_GT(std::fabs(texelsPerUnit), 50.0f) << "sharp shadows on the board";
    }
    // The map's square moves in whole texels as the eye pans, so the shadows' edges stand still.
    const Vec3 sun = Quat::Euler(42, 52, 0) * Vec3::Forward();
    const ShadowFit a = FitShadow(sun, ViewCorners(eye, look, 60, 16.0f / 9, 0.3f, 120), world, world, 2048);
    const ShadowFit b = FitShadow(
        sun, ViewCorners(eye + Vec3{0.37f, 0, 0.21f}, look, 60, 16.0f / 9, 0.3f, 120), world, world, 2048);
    ASSERT_TRUE(a.ok && b.ok);
    const Vec3 pa = a.viewProj.TransformPoint({3, 0, -40}), pb = b.viewProj.TransformPoint({3, 0, -40});
    const float texelsX = (pa.x - pb.x) * 0.5f * 2048, texelsY = (pa.y - pb.y) * 0.5f * 2048;
    EXPECT_NEAR(texelsX, std::round(texelsX), 0.02f);
    EXPECT_NEAR(texelsY, std::round(texelsY), 0.02f);
    // Nothing to shadow: a view that sees none of the world, or no usable sun.
    EXPECT_FALSE(FitShadow(sun, ViewCorners({0, 40, -900}, Quat::Euler(0, 180, 0), 60, 1.7f, 0.3f, 100),
                           world, world, 2048)
                     .ok);
    EXPECT_FALSE(FitShadow({0, 0, 0}, view, world, world, 2048).ok);
}

class DesktopSprites : public sgtest::EngineFixture {
  protected:
    static const SpriteAtlas& Atlas() {
        // Built on the first call and kept for the rest of the process, so the pictures are drawn
        // once for all the sprite tests.
        static const SpriteAtlas atlas;
        return atlas;
    }
    // Fractions span the texel centres, 0 being the first and 1 the last, so 1 never reads past
    // the edge. In a sprite 64 wide, 0.5 gives 0.5 * 63 = 31.5, cut to 31. Alpha is the lowest
    // byte of the packed colour.
    static uint8_t Alpha(const SpriteInfo& s, float fx, float fy) {
        return Atlas().TexelRGBA(s, static_cast<int>(fx * (s.width - 1)),
                                 static_cast<int>(fy * (s.height - 1))) &
               0xFF;
    }
};

TEST_F(DesktopSprites, EveryNameIsPackedApart) {
    for (const char* wanted : {"circle", "rounded", "panel", "gradient", "star", "bar"})
        EXPECT_NE(Atlas().Find(wanted), nullptr) << wanted;
    const auto& all = Atlas().Sprites();
    EXPECT_EQ(all.size(), SpriteAtlas::Names().size());
    for (size_t i = 0; i < all.size(); ++i) {
        const SpriteInfo& a = all[i];
        EXPECT_TRUE(a.u0 >= 0 && a.v0 >= 0 && a.u1 <= 1 && a.v1 <= 1) << a.name;
        // Opposite borders together may not exceed the sprite, or the fixed edges would overlap
        // when it is stretched.
        EXPECT_LE(a.borderL + a.borderR, a.width) << a.name;
        EXPECT_LE(a.borderB + a.borderT, a.height) << a.name;
        for (size_t j = i + 1; j < all.size(); ++j) {
            const SpriteInfo& b = all[j];
            // Two rectangles are apart when one ends before the other begins on either axis.
            // Shared edges are allowed, and starting at i + 1 tests each pair once.
            const bool apart = a.u1 <= b.u0 || b.u1 <= a.u0 || a.v1 <= b.v0 || b.v1 <= a.v0;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
    // Scaling the coordinate by the atlas size and cutting the fraction gives the texel it falls
    // in, which must be opaque white so that a tint comes out unchanged.
    const int wx = static_cast<int>(Atlas().WhiteU() * SpriteAtlas::kSize);
    const int wy = static_cast<int>(Atlas().WhiteV() * SpriteAtlas::kSize);
    const uint8_t* px = &Atlas().Pixels()[(static_cast<size_t>(wy) * SpriteAtlas::kSize + wx) * 4];
    EXPECT_TRUE(px[0] == 255 && px[1] == 255 && px[2] == 255 && px[3] == 255) << "the plain-rectangle texel";
}

TEST_F(DesktopSprites, ShapesCoverWhatTheirNamesSay) {
    struct Case {
        const char* sprite;
        float x, y;  // 0..1 across the sprite from its bottom-left
        bool covered;
    };
    // The points are picked to tell similar shapes apart: the ring is empty in the middle where
    // the circle is full, and "rounded" loses its corner but keeps the middle of its bottom edge.
    const Case cases[] = {
        {"circle", 0.5f, 0.5f, true}, {"circle", 0.02f, 0.02f, false}, {"ring", 0.5f, 0.5f, false},
        {"ring", 0.5f, 0.93f, true},  {"star", 0.5f, 0.5f, true},      {"star", 0.5f, 0.85f, true},
        {"star", 0.1f, 0.95f, false}, {"rounded", 0.5f, 0.5f, true},   {"rounded", 0, 0, false},
        {"rounded", 0.5f, 0, true},   {"bar", 0.5f, 0.5f, true},       {"bar", 0, 1, false},
        {"arrow", 0.9f, 0.5f, true},  {"arrow", 0.9f, 0.95f, false},   {"panel", 0.5f, 0.5f, true},
        {"panel", 1, 1, false},
    };
    for (const Case& c : cases) {
        const SpriteInfo* s = Atlas().Find(c.sprite);
        ASSERT_NE(s, nullptr) << c.sprite;
        const uint8_t a = Alpha(*s, c.x, c.y);
        if (c.covered) {
            // The limits of 200 and 55 sit equally far from opaque and clear, leaving some slack
            // for softened edges.
            EXPECT_GT(a, 200) << c.sprite << " at " << c.x << "," << c.y;
        } else {
            EXPECT_LT(a, 55) << c.sprite << " at " << c.x << "," << c.y;
        }
    }
    const SpriteInfo* g = Atlas().Find("gradient");
    // Shifting by 24 leaves the red byte, which is enough to compare brightness here. The top row
    // is height - 1 because sprite rows count from the bottom.
    EXPECT_GT(Atlas().TexelRGBA(*g, 0, g->height - 1) >> 24, (Atlas().TexelRGBA(*g, 0, 0) >> 24) + 100)
        << "the gradient is light at the top and dark at the bottom";
}

TEST_F(DesktopSprites, UnknownNameIsLoggedOnceAndDrawsPlain) {
    // Asked for twice so that the count below tells one report per name from one per lookup.
    EXPECT_EQ(Atlas().Find("no-such-picture"), nullptr);
    EXPECT_EQ(Atlas().Find("no-such-picture"), nullptr);
    const std::vector<std::string> lines = Log::Lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("no-such-picture") != std::string::npos; }),
        1);
    EXPECT_EQ(Atlas().Find(""), nullptr);  // no sprite asked for: a plain rectangle, nothing to say
    EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST_F(DesktopSprites, AVariantDrawsAsItsBase) {
    EXPECT_EQ(Atlas().Find("star:07"), Atlas().Find("star"));
    // Needed beside the comparison above, which would also hold if both lookups returned null.
    EXPECT_NE(Atlas().Find("star"), nullptr);
    // Dropping the suffix does not make up a sprite: when the base name is unknown, the variant is
    // unknown too.
    EXPECT_EQ(Atlas().Find("nothing:07"), nullptr);
}

}  // namespace
#endif
