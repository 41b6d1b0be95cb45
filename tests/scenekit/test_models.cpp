// The shapes of the game's things point the way their movers move them: a jet, a missile and a
// tank face +z with their tails at -z, stand within their stated length, and a tank's tracks and
// a flame's foot sit on the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "platform/media/MeshRenderer.h"
#include "scenekit/Models.h"

using namespace sg;

namespace {

struct Box3 {
    Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};

Box3 BoxOf(const GameObject& root, const GameObject* only = nullptr) {
    Box3 b;
    for (const MeshRenderer* m : root.GetComponentsInChildren<MeshRenderer>(true)) {
        if (only && &m->gameObject() != only) continue;
        const ShapeBox box = LocalBox(m->shape);
        for (float x : {box.min.x, box.max.x})
            for (float y : {box.min.y, box.max.y})
                for (float z : {box.min.z, box.max.z}) {
                    const Vec3 p = m->gameObject().TransformPoint({x, y, z}) - root.Position();
                    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
                    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
                }
    }
    return b;
}

class ModelsTest : public sgtest::EngineFixture {};

TEST_F(ModelsTest, VehiclesFaceForwardWithinTheirLength) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build;
        float length;       // along z, at most
        const char* front;  // the part that ends the shape at +z
        const char* back;   // a part at the -z end
    } cases[] = {
        {"Jet", [](GameObject& o) { kit::Jet(o, 6, Color::White(), Color::Black()); }, 6.2f, "Fuselage",
         "Engine"},
        {"Missile", [](GameObject& o) { kit::Missile(o, 4, 0.5f, Color::White(), Color::Black()); }, 4.8f,
         "Nose", "Motor"},
        {"Tank", [](GameObject& o) { kit::Tank(o, Color::White()); }, 7.0f, "Gun", "Turret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = nullptr;
        StartScene([&](Scene& s) {
            root = &s.CreateObject(c.name);
            c.build(*root);
        });
        ASSERT_NE(root, nullptr);
        const Box3 all = BoxOf(*root);
        EXPECT_LE(all.max.z - all.min.z, c.length);
        const GameObject* front = root->FindChild(c.front);
        const GameObject* back = root->FindChild(c.back);
        ASSERT_TRUE(front && back);
        EXPECT_NEAR(BoxOf(*root, front).max.z, all.max.z, 1e-3f);
        EXPECT_LT(BoxOf(*root, back).min.z, 0);
        EXPECT_LT(BoxOf(*root, back).max.z, BoxOf(*root, front).max.z);
    }
}

TEST_F(ModelsTest, TanksStandOnTheirTracksAndFlamesRiseFromTheGround) {
    GameObject *tank = nullptr, *fire = nullptr;
    StartScene([&](Scene& s) {
        tank = &s.CreateObject("Tank");
        kit::Tank(*tank, Color::White());
        fire = &s.CreateObject("Fire", nullptr);
        fire->localPosition = {20, 0, 0};
        kit::Fire(*fire, 2);
    });
    EXPECT_NEAR(BoxOf(*tank).min.y, 0, 0.06f);
    const GameObject* flames = fire->FindChild("Flames");
    ASSERT_NE(flames, nullptr);
    const Box3 f = BoxOf(*flames);
    EXPECT_NEAR(f.min.y - flames->Position().y, 0, 0.15f);
    // The cones point up: each tongue's tip is above its foot.
    for (const char* tongue : {"Tongue0", "Tongue1", "Tongue2", "Heart"}) {
        const GameObject* t = flames->FindChild(tongue);
        ASSERT_NE(t, nullptr) << tongue;
        EXPECT_GT(t->TransformPoint({0, 0.5f, 0}).y, t->TransformPoint({0, -0.5f, 0}).y) << tongue;
        EXPECT_GT(t->GetComponent<MeshRenderer>()->emission.r, 0) << tongue;
    }
}

}  // namespace
