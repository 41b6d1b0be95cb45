// The city's building models, made from the look table for every kind at every tier of the
// price curve: what the player must see on each (walls in the tier's colour, windows, a roof,
// the mark of its kind), that every part stays on the building's plot, and that the ruin reads
// as a ruin (lower, darker, charred, no glass, no roof).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "city/city_data.h"
#include "city/city_models.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"

using namespace sg;
using citymodels::Crown;

namespace {

// The part that shows each crown: a building whose kind has it must carry a part of that name.
const std::map<Crown, std::string> kCrownPart = {
    {Crown::Dome, "Dome"},       {Crown::Domes, "Dome2"},
    {Crown::Minaret, "Minaret"}, {Crown::Chimney, "Chimney"},
    {Crown::Stacks, "Stack1"},   {Crown::Crane, "Jib"},
    {Crown::Mast, "Mast"},       {Crown::Sign, "Sign"},
    {Crown::Clock, "ClockFace"}, {Crown::Cooling, "CoolingTower"},
    {Crown::Antenna, "Antenna"}, {Crown::Siren, "LightBar"},
    {Crown::Cross, "CrossA"},    {Crown::Tanks, "WaterTank1"},
};

bool Same(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

// The world box of every drawn part under `look`, relative to the building's root, leaving out
// fire and smoke (which rise above what burns).
struct Extent {
    Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};
Extent ExtentOf(const GameObject& root, const GameObject& look) {
    Extent e;
    for (const MeshRenderer* m : look.GetComponentsInChildren<MeshRenderer>(true)) {
        bool plume = false;
        for (const GameObject* o = &m->gameObject(); o && o != &look; o = o->Parent())
            plume = plume || o->name == "Atish" || o->name == "Smoke";
        if (plume) continue;
        const ShapeBox box = LocalBox(m->shape);
        for (float x : {box.min.x, box.max.x})
            for (float y : {box.min.y, box.max.y})
                for (float z : {box.min.z, box.max.z}) {
                    const Vec3 p = m->gameObject().TransformPoint({x, y, z}) - root.Position();
                    e.min = {std::min(e.min.x, p.x), std::min(e.min.y, p.y), std::min(e.min.z, p.z)};
                    e.max = {std::max(e.max.x, p.x), std::max(e.max.y, p.y), std::max(e.max.z, p.z)};
                }
    }
    return e;
}

bool HasPart(const GameObject& look, const std::string& name) {
    for (const MeshRenderer* m : look.GetComponentsInChildren<MeshRenderer>(true))
        for (const GameObject* o = &m->gameObject(); o && o != &look; o = o->Parent())
            if (o->name == name) return true;
    return false;
}

// Window panes: glass-coloured parts, or walls that carry the pattern of panes in glass colour.
bool HasWindows(const GameObject& look) {
    for (const MeshRenderer* m : look.GetComponentsInChildren<MeshRenderer>(true))
        if (Same(m->color, citydata::kWindowColor) ||
            (m->pattern == SurfacePattern::Windows && Same(m->patternColor, citydata::kWindowColor)))
            return true;
    return false;
}

bool HasColour(const GameObject& look, Color c) {
    for (const MeshRenderer* m : look.GetComponentsInChildren<MeshRenderer>(true))
        if (Same(m->color, c)) return true;
    return false;
}

class CityModelsTest : public sgtest::EngineFixture {};

// Every kind, at the sizes the city gives it, at all six tiers.
TEST_F(CityModelsTest, EveryKindAtEveryTierHasItsWallsWindowsRoofAndMarkAndARuinThatReadsAsOne) {
    struct Made {
        const citydata::BuildingRow* row;
        int tier, building;
        GameObject *root, *intact, *ruin;
    };
    std::vector<Made> made;
    StartScene([&](Scene& s) {
        const auto rows = citydata::Buildings();
        for (int kind = 0; kind <= static_cast<int>(citydata::Kind::RadioStation); ++kind) {
            const auto it = std::find_if(rows.begin(), rows.end(), [&](const citydata::BuildingRow& r) {
                return static_cast<int>(r.kind) == kind;
            });
            ASSERT_NE(it, rows.end()) << "kind " << kind << " has no building in the city";
            const int building = static_cast<int>(it - rows.begin());
            for (int tier = 0; tier < 6; ++tier) {
                GameObject& root = s.CreateObject("K" + std::to_string(kind) + "T" + std::to_string(tier));
                root.localPosition = {kind * 20.0f, 0, tier * 20.0f};
                GameObject& ruin = citymodels::BuildRuin(root, *it, tier, building);
                GameObject& intact = citymodels::BuildIntact(root, *it, tier);
                made.push_back({&*it, tier, building, &root, &intact, &ruin});
            }
        }
    });
    ASSERT_EQ(made.size(), 28u * 6u);
    for (const Made& m : made) {
        const citydata::BuildingRow& b = *m.row;
        const citymodels::BuildingLook& look = citymodels::LookOf(b.kind);
        SCOPED_TRACE(m.root->name);
        // Standing: the body in the tier's walls, windows, a roof and the kind's mark.
        const GameObject* body = m.intact->FindChild("Body");
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(Same(body->GetComponent<MeshRenderer>()->color, citydata::IntactColor(m.tier)));
        EXPECT_TRUE(HasWindows(*m.intact)) << "no windows";
        EXPECT_TRUE(HasPart(*m.intact, "Roof")) << "no roof";
        if (look.crown != Crown::None) {
            EXPECT_TRUE(HasPart(*m.intact, kCrownPart.at(look.crown)));
        }
        // Every part on the building's plot: the streets between plots stay clear.
        const Extent up = ExtentOf(*m.root, *m.intact), down = ExtentOf(*m.root, *m.ruin);
        for (const Extent& e : {up, down}) {
            EXPECT_GE(e.min.x, -b.width / 2 - 1.5f);
            EXPECT_LE(e.max.x, b.width / 2 + 1.5f);
            EXPECT_GE(e.min.z, -b.depth / 2 - 1.5f);
            EXPECT_LE(e.max.z, b.depth / 2 + 1.5f);
            EXPECT_GE(e.min.y, -0.5f);  // rubble may sink into the ground, nothing more
        }
        EXPECT_GE(up.max.y, b.height - 0.01f);
        // The ruin: a low dark shell, charred, lower than the building, without glass or roof.
        const GameObject* shell = m.ruin->FindChild("Shell");
        ASSERT_NE(shell, nullptr);
        const Color r = shell->GetComponent<MeshRenderer>()->color, c = citydata::IntactColor(m.tier);
        EXPECT_LT(r.r + r.g + r.b, c.r + c.g + c.b);
        EXPECT_LT(shell->localPosition.y + shell->localScale.y / 2, b.height);
        EXPECT_LT(down.max.y, up.max.y);
        EXPECT_TRUE(HasColour(*m.ruin, citydata::kCharredColor)) << "no scorch";
        EXPECT_FALSE(HasWindows(*m.ruin)) << "glass left in the ruin";
        EXPECT_FALSE(HasPart(*m.ruin, "Roof"));
        // Some ruins burn, some smoke; each as a looping stream.
        if (citymodels::RuinBurns(m.building) || citymodels::RuinSmokes(m.building)) {
            const GameObject* plume =
                m.ruin->FindChild(citymodels::RuinBurns(m.building) ? "Atish" : "Smoke");
            ASSERT_NE(plume, nullptr);
            bool looping = false;
            for (const ParticleSystem* ps : plume->GetComponentsInChildren<ParticleSystem>(true))
                looping = looping || (ps->loop && ps->rateOverTime > 0);
            EXPECT_TRUE(looping);
        }
    }
}

// The storeys and bays that the windows follow grow with the building, and never fall to zero.
TEST(CityModelsSizes, StoreysAndBaysFollowTheSize) {
    const citymodels::BuildingLook& tower = citymodels::LookOf(citydata::Kind::OfficeTower);
    struct Case {
        float size;
        int storeys, bays;
    } cases[] = {{0.1f, 1, 1}, {1.3f, 1, 1}, {5.2f, 4, 4}, {14.5f, 11, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(citymodels::Storeys(tower, c.size), c.storeys);
        EXPECT_EQ(citymodels::Bays(tower, c.size), c.bays);
    }
}

}  // namespace
