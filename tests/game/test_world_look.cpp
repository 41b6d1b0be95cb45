// The light a scene is drawn in belongs to that scene: each world scene brings its own sun and air,
// a scene load takes the new scene's and never keeps the old one's, and a scene without any keeps
// the plain look. Read headless through WorldLighting, which is what the window draws with.
#include <cmath>

#include "EngineFixture.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/media/Lighting.h"
#include "platform/media/MeshRenderer.h"
#include "scenekit/WorldLook.h"

namespace sgtest {
namespace {

using namespace sg;

class WorldLook : public EngineFixture {
  protected:
    // Returns the lighting read after one step in the new scene. The scene check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    WorldLighting Load(int index) {
        Scenes::Load(index);
        Step();
        EXPECT_EQ(Scenes::ActiveIndex(), index);
        return WorldLighting::Of(scene());
    }
    // Null for a path that leads to no object, so a caller must check before it reads the mesh.
    const MeshRenderer* MeshAt(const char* path) {
        const GameObject* o = scene().FindPath(path);
        return o ? o->GetComponent<MeshRenderer>() : nullptr;
    }
};

// The order of loads is the test: the menu comes right after the attack, where left-over light
// would show as `fromScene`, and the city comes twice so that its two readings can be compared.
TEST_F(WorldLook, EachWorldSceneBringsItsOwnLightAndALoadNeverKeepsTheOldOne) {
    RegisterSceneTable();
    const WorldLighting menu = Load(MenuScene);
    EXPECT_FALSE(menu.fromScene) << "the menu has no world: the plain look";

    const WorldLighting city = Load(CityScene);
    ASSERT_TRUE(city.fromScene);
    EXPECT_TRUE(city.shadows);
    EXPECT_TRUE(city.drawSky);
    EXPECT_TRUE(city.fog);
    // The direction is the way the light travels, so a sun overhead has a negative y; straight
    // down would be -1.
    EXPECT_LT(city.sunDirection.y, -0.3f) << "the sun shines down from above the city";
    EXPECT_GT(city.sunLight.x, 0.5f);
    // The city's ground and sea are dressed, and run on to the horizon.
    const MeshRenderer* ground = MeshAt("/City/Ground");
    const MeshRenderer* sea = MeshAt("/City/Sea");
    // Both pointers are followed below, so a missing mesh must end the test here.
    ASSERT_TRUE(ground && sea);
    EXPECT_EQ(ground->pattern, SurfacePattern::Noise);
    EXPECT_EQ(sea->pattern, SurfacePattern::Water);
    EXPECT_FALSE(sea->castShadows);
    EXPECT_NE(MeshAt("/WorldLook/HorizonLand"), nullptr);
    EXPECT_NE(MeshAt("/WorldLook/HorizonSea"), nullptr);

    const WorldLighting attack = Load(AttackScene);
    ASSERT_TRUE(attack.fromScene);
    EXPECT_GT(Distance(attack.sunDirection, city.sunDirection), 0.1f) << "the attack has a sun of its own";

    EXPECT_FALSE(Load(MenuScene).fromScene) << "back in the menu, nothing of the attack's light is left";
    const WorldLighting again = Load(CityScene);
    EXPECT_TRUE(Near(again.sunDirection, city.sunDirection, 1e-5f) &&
                Near(again.sunLight, city.sunLight, 1e-5f))
        << "the city comes back in the same light";
}

TEST_F(WorldLook, TheFirstUsableSunAndEnvironmentCount) {
    struct Case {
        const char* what;
        bool sun, sunEnabled, environment;
        float intensity, shadowStrength;
        bool fromScene, shadows, sunLit;
    };
    // The plain look has light but no shadows, so its rows expect `sunLit` without `fromScene`. An
    // environment without a sun expects the reverse. In the last row the intensity of -2 takes
    // away the light, while the shadows stay on.
    const Case cases[] = {
        {"nothing: the plain look", false, false, false, 1, 0.8f, false, false, true},
        {"a sun with shadows", true, true, false, 1, 0.8f, true, true, true},
        {"a disabled sun is no sun", true, false, false, 1, 0.8f, false, false, true},
        {"an environment alone lights by its ambient only", false, false, true, 1, 0.8f, true, false, false},
        {"a shadow of no strength draws no shadow map", true, true, true, 1, 0, true, false, true},
        {"a broken intensity gives no light rather than a wild one", true, true, true, -2, 0.8f, true, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewInstall();
        StartScene([&](Scene& s) {
            GameObject& o = s.CreateObject("Look");
            // Turned before the light is added. The sun takes its direction from this object,
            // which is why the check below can expect {0, -1, 0}.
            o.SetLocalEulerAngles({90, 0, 0});
            if (c.sun) {
                auto* sun = o.AddComponent<Light>();
                sun->SetEnabled(c.sunEnabled);
                sun->intensity = c.intensity;
                sun->shadowStrength = c.shadowStrength;
            }
            if (c.environment) o.AddComponent<Environment>();
        });
        const WorldLighting w = WorldLighting::Of(scene());
        EXPECT_EQ(w.fromScene, c.fromScene);
        EXPECT_EQ(w.shadows, c.shadows);
        EXPECT_EQ(w.sunLight.x > 0, c.sunLit);
        // Without an enabled sun the direction is left unchecked, since the case set none.
        if (c.sun && c.sunEnabled) {
            EXPECT_TRUE(Near(w.sunDirection, {0, -1, 0}, 1e-4f)) << "pitch 90: straight down";
        }
    }
}

}  // namespace
}  // namespace sgtest
