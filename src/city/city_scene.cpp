// The city scene, built from the city's data table. The world is made of flat-coloured boxes,
// spheres and cylinders: each building has a ruined look (dark broken boxes), an intact look
// (coloured by its tier of the price curve) and a build effect. The UI is laid out for a
// 1280x720 landscape screen and mirrors itself for right-to-left languages.
#include "city/city_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "city/BuildingsCollectionMan.h"
#include "city/GloryManAll.h"
#include "city/MapMan.h"
#include "city/OnBuilding.h"
#include "city/OnBuildingMan.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "city/city_defence_tools.h"
#include "city/city_raid.h"
#include "city/city_sky_targets.h"
#include "city/colour_game_scene.h"
#include "city/small_panels.h"
#include "city/tunnel_scene.h"
#include "platform/base/Log.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/CameraDragController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Layout.h"
#include "scenekit/ObjHider.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/SettingsPanel.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"

using namespace sg;
namespace pool = TextPool;

namespace {

constexpr Color kSky{0.55f, 0.70f, 0.85f, 1};
constexpr Color kStone{0.75f, 0.73f, 0.68f, 1};
constexpr Color kSmoke{0.30f, 0.30f, 0.31f, 0.8f};
constexpr Color kFire{1.0f, 0.50f, 0.12f, 0.9f};
constexpr Color kFireCore{1.0f, 0.90f, 0.45f, 1};
constexpr Color kLeaves{0.30f, 0.58f, 0.28f, 1};
constexpr Color kBark{0.42f, 0.30f, 0.18f, 1};
constexpr Color kWater{0.35f, 0.60f, 0.85f, 1};
constexpr Color kOlive{0.36f, 0.40f, 0.26f, 1};
constexpr Color kSand{0.72f, 0.64f, 0.46f, 1};
constexpr Color kGood{0.45f, 0.85f, 0.40f, 1};
constexpr Color kBarBack{0.12f, 0.13f, 0.12f, 1};
constexpr Color kItemBack{0.06f, 0.08f, 0.07f, 0.85f};
constexpr Color kAlarm{0.80f, 0.18f, 0.14f, 1};

constexpr Vec2 kTopCentre{0.5f, 1};
constexpr Vec2 kBottomCentre{0.5f, 0};

using style::Say;

// ---------------------------------------------------------------- world pieces

using kit::Empty;
using kit::PassPresses;
using kit::Shape;
using kit::TwoDigits;

using kit::Ball;
using kit::Box;

// A cylinder standing on `base` (the built-in one is two units tall).
GameObject& Column(GameObject& parent, std::string name, Vec3 base, float diameter, float height,
                   Color color) {
    return Shape(parent, std::move(name), PrimitiveShape::Cylinder, {base.x, base.y + height / 2, base.z},
                 {diameter, height / 2, diameter}, color);
}

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// ---------------------------------------------------------------- buildings

// Child 0: what is left after the bombing, dark and broken.
// A ruin keeps a trace of its walls' colour, so the quarters still read apart in the war look.
Color RuinColor(int tier) {
    const Color walls = citydata::IntactColor(tier), ruin = citydata::kRuinColor;
    return {ruin.r * 0.8f + walls.r * 0.15f, ruin.g * 0.8f + walls.g * 0.15f, ruin.b * 0.8f + walls.b * 0.15f,
            1};
}

GameObject& BuildRuin(GameObject& root, const citydata::BuildingRow& b, int tier) {
    GameObject& ruin = Empty(root, "Ruined");
    const float h = std::max(1.0f, b.height * citydata::kRuinHeight);
    Box(ruin, "Shell", {0, h / 2, 0}, {b.width * 0.9f, h, b.depth * 0.9f}, RuinColor(tier));
    Box(ruin, "Wall", {-b.width * 0.3f, h + 0.5f, b.depth * 0.2f},
        {b.width * 0.16f, 1.0f + b.height * 0.15f, b.depth * 0.5f}, citydata::kCharredColor, {0, 0, 12});
    Box(ruin, "Beam", {0.2f, h + 0.1f, -b.depth * 0.25f}, {b.width * 0.8f, 0.15f, 0.22f},
        citydata::kCharredColor, {0, 15, -18});
    Box(ruin, "Rubble", {b.width * 0.45f, 0.3f, -b.depth * 0.45f}, {1.2f, 0.6f, 1.0f}, citydata::kRuinColor,
        {0, 30, 8});
    Box(ruin, "Rubble2", {-b.width * 0.4f, 0.25f, -b.depth * 0.5f}, {0.8f, 0.5f, 0.7f},
        citydata::kCharredColor, {10, 50, 0});
    return ruin;
}

// The building standing, in the colours of its tier, with its kind's silhouette.
GameObject& BuildIntact(GameObject& root, const citydata::BuildingRow& b, int tier) {
    GameObject& intact = Empty(root, "Intact");
    const Color walls = citydata::IntactColor(tier), roof = citydata::RoofColor(tier);
    const float w = b.width, d = b.depth, h = b.height;
    const float small = std::min(w, d);
    switch (citydata::InfoOf(b.kind).silhouette) {
        case citydata::Silhouette::Round:
            Column(intact, "Stem", {0, 0, 0}, small * 0.35f, h * 0.7f, walls);
            Column(intact, "Body", {0, h * 0.7f, 0}, small, h * 0.3f, walls);
            Ball(intact, "Roof", {0, h, 0}, small * 0.9f, roof);
            return intact;
        case citydata::Silhouette::Stands:
            Box(intact, "Body", {0, h * 0.3f, 0}, {w, h * 0.6f, d}, walls);
            Box(intact, "Pitch", {0, h * 0.61f, 0}, {w * 0.7f, 0.05f, d * 0.65f}, kLeaves);
            Box(intact, "Roof", {0, h * 0.85f, d * 0.42f}, {w, 0.2f, d * 0.2f}, roof);
            Column(intact, "Light", {w * 0.45f, h * 0.6f, d * 0.45f}, 0.2f, h * 0.8f, kStone);
            return intact;
        case citydata::Silhouette::Tower:
            Box(intact, "Body", {0, h * 0.45f, 0}, {w, h * 0.9f, d}, walls);
            Box(intact, "Top", {0, h * 0.95f, 0}, {w * 0.7f, h * 0.1f, d * 0.7f}, roof);
            Box(intact, "Windows", {0, h * 0.45f, -d * 0.5f - 0.02f}, {w * 0.7f, h * 0.8f, 0.05f},
                citydata::kWindowColor);
            return intact;
        default:
            break;
    }
    Box(intact, "Body", {0, h / 2, 0}, {w, h, d}, walls);
    Box(intact, "Roof", {0, h + 0.15f, 0}, {w + 0.3f, 0.3f, d + 0.3f}, roof);
    Box(intact, "Windows", {0, h * 0.55f, -d * 0.5f - 0.02f}, {w * 0.7f, h * 0.35f, 0.05f},
        citydata::kWindowColor);
    switch (citydata::InfoOf(b.kind).silhouette) {
        case citydata::Silhouette::Dome:
            Ball(intact, "Dome", {0, h + 0.3f, 0}, small * 0.7f, roof);
            break;
        case citydata::Silhouette::Minaret:
            Ball(intact, "Dome", {0, h + 0.3f, 0}, small * 0.75f, {0.25f, 0.55f, 0.62f, 1});
            Column(intact, "Minaret", {w * 0.5f, 0, d * 0.5f}, 0.6f, h * 1.9f, walls);
            Ball(intact, "MinaretTop", {w * 0.5f, h * 1.9f, d * 0.5f}, 0.8f, {0.25f, 0.55f, 0.62f, 1});
            break;
        case citydata::Silhouette::Chimney:
            Column(intact, "Chimney", {w * 0.3f, h, d * 0.25f}, 0.7f, h * 0.8f, Darker(walls, 0.7f));
            break;
        case citydata::Silhouette::Mast:
            Column(intact, "Mast", {0, h + 0.3f, 0}, 0.2f, h * 0.9f, kStone);
            Ball(intact, "Light", {0, h * 1.9f + 0.3f, 0}, 0.4f, kAlarm);
            break;
        default:
            break;
    }
    return intact;
}

// The dust and sparks of a build or an upgrade. Hidden; showing it plays the burst and its hider
// puts it away once the burst is over (the hider counts whole seconds).
GameObject& BuildEffect(GameObject& root, const citydata::BuildingRow& b) {
    GameObject& fx = Empty(root, "BuildEffect");
    const Color dust{0.92f, 0.88f, 0.78f, 0.6f};
    for (int i = 0; i < 4; ++i) {
        const float sx = (i % 2 ? 1.0f : -1.0f) * b.width * 0.55f,
                    sz = (i / 2 ? 1.0f : -1.0f) * b.depth * 0.55f;
        Ball(fx, "Dust" + std::to_string(i), {sx, 0.6f, sz}, 1.6f, dust);
    }
    Ball(fx, "Spark0", {0, b.height + 1.0f, 0}, 0.6f, kFireCore);
    Ball(fx, "Spark1", {b.width * 0.3f, b.height + 1.6f, 0}, 0.4f, kFireCore);
    auto* burst = fx.AddComponent<ParticleSystem>();
    burst->duration = 1.5f;
    burst->playOnAwake = true;
    fx.AddComponent<ObjHider>()->delay = 2;
    fx.SetActive(false);
    return fx;
}

struct BuildingParts {
    OnBuildingMan* man;
    OnBuilding* tap;
};

BuildingParts BuildBuilding(GameObject& cityPart, int i) {
    const citydata::BuildingRow& b = citydata::Buildings()[i];
    const int rank = citydata::Rank(i);
    GameObject& root = Empty(cityPart, "Building" + TwoDigits(i), {b.x, 0, b.z});
    GameObject& ruin = BuildRuin(root, b, citydata::Tier(rank));
    GameObject& intact = BuildIntact(root, b, citydata::Tier(rank));
    GameObject& effect = BuildEffect(root, b);

    auto* man = root.AddComponent<OnBuildingMan>();
    man->warVersion = &ruin;
    man->idleVersion = &intact;
    man->buildEffect = &effect;
    man->BuildingId = i;
    man->name = Say(citydata::InfoOf(b.kind).name);
    man->building_level = 0;
    man->firstCost_toCreate = citydata::BaseCost(rank);
    man->firstCityLevel_toCreate = citydata::RequiredCityLevel(rank);
    man->incomePerMin = static_cast<float>(citydata::IncomePerMinute(rank));
    man->MoneyReward_forUp = static_cast<float>(citydata::MoneyReward(rank));
    man->EXPReward_forUp = static_cast<float>(citydata::ExpReward(rank));

    // The tappable box covers the intact body, so the ruin is tapped in the same place. Its object
    // sits near the roof: that point shows over the lower row in front, which is where a tap
    // aimed at the object lands.
    GameObject& tapObj = Empty(root, "Tap", {0, b.height * 0.85f, 0});
    auto* box = tapObj.AddComponent<BoxCollider>();
    box->size = {b.width, b.height, b.depth};
    box->center = {0, -b.height * 0.35f, 0};
    auto* tap = tapObj.AddComponent<OnBuilding>();
    tap->MainParent = man;
    return {man, tap};
}

// ---------------------------------------------------------------- decorations

void Smoke(GameObject& o) {
    Ball(o, "Puff0", {0, 1.5f, 0}, 1.6f, Darker(kSmoke, 0.8f));
    Ball(o, "Puff1", {0.4f, 3.2f, 0.2f}, 2.2f, kSmoke);
    Ball(o, "Puff2", {0.9f, 5.2f, 0.3f}, 2.8f, {0.42f, 0.42f, 0.43f, 0.7f});
}

void Rubble(GameObject& o) {
    Box(o, "Stone0", {0, 0.3f, 0}, {1.0f, 0.6f, 0.8f}, citydata::kRuinColor, {0, 20, 10});
    Box(o, "Stone1", {0.7f, 0.2f, 0.5f}, {0.6f, 0.4f, 0.6f}, citydata::kCharredColor, {15, 60, 0});
    Box(o, "Stone2", {-0.6f, 0.25f, 0.4f}, {0.7f, 0.5f, 0.5f}, citydata::kRuinColor, {0, -35, -12});
    Box(o, "Plank", {0.1f, 0.55f, -0.4f}, {1.6f, 0.12f, 0.25f}, kBark, {0, 40, 15});
}

void WreckedCar(GameObject& o) {
    Box(o, "Body", {0, 0.45f, 0}, {1.1f, 0.7f, 2.2f}, {0.35f, 0.12f, 0.10f, 1}, {0, 25, 8});
    Box(o, "Cabin", {0.05f, 1.0f, -0.1f}, {0.9f, 0.5f, 1.1f}, citydata::kCharredColor, {0, 25, 8});
}

void Crater(GameObject& o) {
    Shape(o, "Pit", PrimitiveShape::Cylinder, {0, 0.03f, 0}, {6.0f, 0.03f, 6.0f}, citydata::kCharredColor);
    GameObject& rubble = Empty(o, "Rubble", {2.2f, 0, 1.0f});
    Rubble(rubble);
    GameObject& smoke = Empty(o, "Smoke", {-0.8f, 0, 0.5f});
    Smoke(smoke);
}

void Tree(GameObject& o) {
    Column(o, "Trunk", {0, 0, 0}, 0.3f, 1.6f, kBark);
    Ball(o, "Crown", {0, 2.2f, 0}, 1.9f, kLeaves);
}

void Fountain(GameObject& o, float size) {
    Column(o, "Basin", {0, 0, 0}, 2.4f * size, 0.5f, kStone);
    Column(o, "Water", {0, 0.5f, 0}, 2.0f * size, 0.06f, kWater);
    Column(o, "Spout", {0, 0.5f, 0}, 0.3f * size, 0.9f * size, kStone);
    Ball(o, "Jet", {0, 0.5f + 1.1f * size, 0}, 0.6f * size, {0.6f, 0.8f, 1.0f, 0.8f});
}

void Flag(GameObject& o, Color cloth, float height = 4.0f) {
    Column(o, "Pole", {0, 0, 0}, 0.12f, height, kStone);
    Box(o, "Cloth", {0.7f, height - 0.5f, 0}, {1.4f, 0.9f, 0.06f}, cloth);
}

// An anti-aircraft gun behind sandbags.
void Gun(GameObject& o) {
    Column(o, "Base", {0, 0, 0}, 3.0f, 0.6f, kOlive);
    Box(o, "Turret", {0, 1.1f, 0}, {1.6f, 1.0f, 1.6f}, kOlive);
    Shape(o, "BarrelL", PrimitiveShape::Cylinder, {-0.35f, 2.0f, 0.6f}, {0.25f, 1.1f, 0.25f},
          citydata::kCharredColor, {60, 0, 0});
    Shape(o, "BarrelR", PrimitiveShape::Cylinder, {0.35f, 2.0f, 0.6f}, {0.25f, 1.1f, 0.25f},
          citydata::kCharredColor, {60, 0, 0});
    for (int i = 0; i < 6; ++i) {
        const float a = (i * 60.0f + 30.0f) * kDeg2Rad;
        Box(o, "Sandbag" + std::to_string(i), {3.0f * std::sin(a), 0.35f, 3.0f * std::cos(a)},
            {1.6f, 0.7f, 0.8f}, kSand, {0, i * 60.0f + 30.0f, 0});
    }
}

// ---------------------------------------------------------------- the world

struct World {
    GameObject* allScene = nullptr;
    GameObject* cityPart = nullptr;
    std::vector<BuildingParts> buildings;
    std::vector<ObjectRef> warItems, idleItems, sites, sitePoints, markers, eventObjects;
    GameObject* tunnel = nullptr;
    GameObject* defenceObjects = nullptr;
    GameObject* raidGun = nullptr;
};

World BuildWorld(Scene& scene) {
    World w;
    GameObject& all = scene.CreateObject("City");
    w.allScene = &all;

    Shape(all, "Ground", PrimitiveShape::Plane, {0, 0, -5}, {16, 1, 12}, citydata::kGroundColor);
    Shape(all, "Sea", PrimitiveShape::Plane, {0, 0.02f, 62}, {16, 1, 4}, citydata::kSeaColor);
    Box(all, "Quay", {-30, 0.3f, 39}, {62, 0.6f, 2}, kStone);
    GameObject& ship = Empty(all, "Ship", {-30, 0, 50});
    Box(ship, "Hull", {0, 0.5f, 0}, {10, 1.6f, 3.2f}, {0.45f, 0.18f, 0.14f, 1});
    Box(ship, "Cabin", {-2.5f, 2.2f, 0}, {3, 2, 2.4f}, {0.92f, 0.92f, 0.88f, 1});
    Column(ship, "Funnel", {-2.5f, 3.2f, 0}, 0.8f, 1.6f, citydata::kCharredColor);
    GameObject& roads = Empty(all, "Roads");
    Box(roads, "South", {0, 0.03f, -12.5f}, {124, 0.05f, 2.4f}, citydata::kRoadColor);
    Box(roads, "North", {0, 0.03f, 12.5f}, {124, 0.05f, 2.4f}, citydata::kRoadColor);
    Box(roads, "West", {-21, 0.03f, -1}, {2.4f, 0.05f, 78}, citydata::kRoadColor);
    Box(roads, "East", {21, 0.03f, -1}, {2.4f, 0.05f, 78}, citydata::kRoadColor);

    GameObject& part = Empty(all, "CityPart1");
    w.cityPart = &part;
    for (int i = 0; i < citydata::kBuildingCount; ++i) w.buildings.push_back(BuildBuilding(part, i));

    // The decorations of the two looks share their spots.
    GameObject& war = Empty(all, "WarItems");
    GameObject& idle = Empty(all, "IdleItems");
    const auto spots = citydata::DecorSpots();
    for (size_t i = 0; i < spots.size(); ++i) {
        const citydata::DecorSpot& s = spots[i];
        const std::string n = TwoDigits(static_cast<int>(i));
        GameObject& wo = Empty(war, n, s.position);
        switch (s.war) {
            case citydata::WarDecor::Smoke:
                wo.name = "Smoke" + n;
                Smoke(wo);
                break;
            case citydata::WarDecor::Rubble:
                wo.name = "Rubble" + n;
                Rubble(wo);
                break;
            case citydata::WarDecor::WreckedCar:
                wo.name = "WreckedCar" + n;
                WreckedCar(wo);
                break;
            case citydata::WarDecor::Crater:
                wo.name = "Crater" + n;
                Crater(wo);
                break;
        }
        w.warItems.emplace_back(&wo);
        GameObject& io = Empty(idle, n, s.position);
        switch (s.idle) {
            case citydata::IdleDecor::Tree:
                io.name = "Tree" + n;
                Tree(io);
                break;
            case citydata::IdleDecor::Fountain:
                io.name = "Fountain" + n;
                Fountain(io, s.war == citydata::WarDecor::Crater ? 1.8f : 1.0f);
                break;
            case citydata::IdleDecor::Flag:
                io.name = "Flag" + n;
                Flag(io, style::kAccent);
                break;
        }
        w.idleItems.emplace_back(&io);
    }

    // Site i stands at building i; its camera point is where the rig goes to show it.
    GameObject& sites = Empty(all, "EventPos");
    for (int i = 0; i < citydata::kBuildingCount; ++i) {
        GameObject& site = Empty(sites, "Site" + TwoDigits(i), citydata::BuildingPosition(i));
        GameObject& point = Empty(site, "CameraPoint", citydata::kCameraPointOffset);
        w.sites.emplace_back(&site);
        w.sitePoints.emplace_back(&point);
    }
    GameObject& markers = Empty(all, "AreaMarkers");
    for (int a = 0; a < citydata::kAreaCount; ++a)
        w.markers.emplace_back(&Empty(markers, "Area" + std::to_string(a), citydata::AreaMarker(a)));

    // Event objects by kind; each is placed where its event happens and hidden until then.
    GameObject& events = Empty(all, "EventObjects");
    GameObject& one = Empty(events, "Explosion");
    Ball(one, "Fireball", {0, 2.5f, 0}, 4.5f, kFire);
    Ball(one, "Core", {0, 2.5f, 0}, 2.6f, kFireCore);
    Ball(one, "Smoke", {0, 6, 0}, 5, kSmoke);
    one.AddComponent<ParticleSystem>()->duration = 1.7f;
    // The city-wide blast is placed at its area marker, where the camera stands; its fire sits
    // on the ground that the camera looks at from there.
    GameObject& blast = Empty(events, "Blast");
    const Vec3 g =
        citydata::AreaCentre(citydata::kOpeningBlastArea) - citydata::AreaMarker(citydata::kOpeningBlastArea);
    Ball(blast, "Fireball", g + Vec3{0, 6, 0}, 24, kFire);
    Ball(blast, "Core", g + Vec3{0, 5, 0}, 14, kFireCore);
    Shape(blast, "Mushroom", PrimitiveShape::Sphere, g + Vec3{0, 20, 0}, {30, 10, 30}, kSmoke);
    blast.AddComponent<ParticleSystem>()->duration = 3.0f;
    w.eventObjects = {&one, &blast};
    for (int k = 2; k <= 5; ++k) w.eventObjects.emplace_back(&Empty(events, "RaidGroup" + std::to_string(k)));
    const citydata::BuildingRow& hall = citydata::Buildings()[citydata::kTownHall];
    // On the town hall's front corner, standing from the ground, so that it stands over the
    // ruin as well as over the rebuilt hall.
    GameObject& flag =
        Empty(events, "PlayableFlag", {hall.x + hall.width / 2 + 0.3f, 0, hall.z - hall.depth / 2 - 0.3f});
    Flag(flag, {0.2f, 0.62f, 0.32f, 1}, hall.height + 4);
    w.eventObjects.emplace_back(&flag);
    for (const ObjectRef& e : w.eventObjects) e->SetActive(false);

    // The way into the tunnel game, on the west edge of the city.
    GameObject& tunnel = Empty(all, "Tunnel", {-60, 0, -4});
    Box(tunnel, "PillarL", {-2, 2, 0}, {1, 4, 2}, kStone);
    Box(tunnel, "PillarR", {2, 2, 0}, {1, 4, 2}, kStone);
    Box(tunnel, "Lintel", {0, 4.5f, 0}, {5, 1, 2}, kStone);
    Box(tunnel, "Dark", {0, 2, 0.3f}, {3, 4, 0.2f}, Color::Black());
    tunnel.SetActive(false);
    w.tunnel = &tunnel;

    // The guns of defence mode on the main square, and the gun shown during a raid.
    GameObject& defence = Empty(all, "AirDefence", {0, 0, -2});
    Gun(defence);
    defence.SetActive(false);
    w.defenceObjects = &defence;
    GameObject& raidGun = Empty(all, "RaidGun", {0, 0, -2});
    Gun(raidGun);
    raidGun.SetActive(false);
    w.raidGun = &raidGun;
    return w;
}

// ---------------------------------------------------------------- UI helpers

// Labels that the text manager writes: made with their pool id, entered at their label number.
class Labels {
  public:
    explicit Labels(TranslateMan& tm) : tm_(tm) {
        for (const pool::LabelSlot& s : pool::FixedLabels(pool::kCityTexts))
            if (s.label >= static_cast<int>(tm_.allTexts.size())) tm_.allTexts.resize(s.label + 1);
    }
    void Enter(int poolId, GameObject& label) {
        for (const pool::LabelSlot& s : pool::FixedLabels(pool::kCityTexts))
            if (s.pool == poolId) {
                tm_.allTexts[s.label] = &label;
                return;
            }
        Log::Write("city: pool text " + std::to_string(poolId) + " is not a label of the city");
    }
    void EnterButton(int poolId, Button& b) { Enter(poolId, kit::LabelOf(b).gameObject()); }

  private:
    TranslateMan& tm_;
};

// A bar that fills from its start: the background and the fill image on top of it.
Image& Bar(GameObject& parent, std::string name, Vec2 pos, Vec2 size, Color fill) {
    ui::Picture(parent, name + "Back", pos, size, kBarBack, "bar");
    return kit::FillBar(parent, std::move(name), pos, size, fill);
}

// A reward effect: a group of four sparks under a top-bar item, each hiding itself after 1 s.
GameObject& EffectGroup(GameObject& canvas, std::string name, float x, std::string sprite, Color color) {
    GameObject& group = ui::Box(canvas, std::move(name), {x, -132}, {172, 60}, kTopCentre);
    for (int i = 0; i < 4; ++i) {
        Image& spark = ui::Picture(group, "Spark" + std::to_string(i),
                                   {-54.0f + 36 * i, i % 2 ? -16.0f : 0.0f}, {34, 34}, color, sprite);
        spark.gameObject().AddComponent<ObjHider>()->delay = 1;
        spark.gameObject().SetActive(false);
    }
    PassPresses(group);
    return group;
}

// A line of guidance under the top bar; it takes no presses.
GameObject& HintStrip(GameObject& canvas, const kit::Layout& u, std::string name, std::string text) {
    Image& strip =
        ui::Picture(canvas, std::move(name), {0, -170}, {760, 80}, style::kHint, "rounded", kTopCentre);
    u.Caption(strip.gameObject(), "Text", std::move(text), {0, 0}, {730, 72}, 26, style::kDarkText);
    PassPresses(strip.gameObject());
    strip.gameObject().SetActive(false);
    return strip.gameObject();
}

// An information card in the middle of the screen with a close button; it does not block the
// city around it.
GameObject& InfoCard(GameObject& canvas, const kit::Layout& u, TopGameMan* top, std::string name,
                     std::string text) {
    Image& card = ui::Picture(canvas, name, {0, 30}, {640, 250}, style::kPanel, "panel");
    u.Caption(card.gameObject(), "Text", std::move(text), {0, 40}, {590, 130}, style::kBodySize,
              style::kText);
    u.Press(card.gameObject(), "Close", style::Text(pool::kLabelClose), {0, -85}, {200, 56},
            style::kSecondary, 24, top, "HdeObj", {"/Canvas/" + name});
    card.gameObject().SetActive(false);
    return card.gameObject();
}

// The city's extras: a button each above the end of the bottom bar, and the card it shows.
struct Extra {
    const char* button;
    const char* card;
    const citydata::Words* label;
    const citydata::Words* text;
};
const Extra kExtras[] = {
    {"Story", "StoryHint", &citydata::text::kStoryButton, &citydata::text::kStoryHint},
    {"Harbour", "HarbourHint", &citydata::text::kHarbourButton, &citydata::text::kHarbourHint},
    {"Tunnel", "TunnelHint", &citydata::text::kTunnelButton, &citydata::text::kTunnelHint},
    {"WordTent", "WordGameTent", &citydata::text::kTentButton, &citydata::text::kWordTent},
};

// ---------------------------------------------------------------- the scene, section by section

// The upgrade panel's value fields, which every building writes.
struct UpgradeFields {
    GameObject* level = nullptr;
    GameObject* income = nullptr;
    GameObject* incomePlus = nullptr;
    GameObject* moneyReward = nullptr;
    GameObject* expReward = nullptr;
    GameObject* levelNeeds = nullptr;
    GameObject* cost = nullptr;
    GameObject* name = nullptr;  // the caption that names the building
};

// What the sections of the city scene build and the later ones use.
struct CityParts {
    explicit CityParts(TranslateMan& tm) : tm(&tm), labels(tm) {}

    TranslateMan* tm;
    Labels labels;
    kit::Layout u;
    World world;
    GameObject* rig = nullptr;
    MapMan* map = nullptr;
    GameObject* mainCam = nullptr;
    GameObject* intro = nullptr;
    GameObject* defenceCam = nullptr;
    GameObject* buttonSound = nullptr;
    TopGameMan* top = nullptr;
    BuildingsCollectionMan* collector = nullptr;
    GameObject* canvas = nullptr;
    GameObject* topBar = nullptr;
    GloryManAll* gloryMan = nullptr;
    Button* showGlory = nullptr;  // the navigation column's way back to the glory panel
    std::vector<float> areaX;     // the area buttons' x positions
    GameObject* upgradePanel = nullptr;
    UpgradeFields fields;
    GameObject* welcome = nullptr;
    GameObject* welcomeAmount = nullptr;
    std::vector<ObjectRef> areaButtons;
    GameObject* defencePanel = nullptr;
    GameObject* defenceCard = nullptr;
    GameObject* popup = nullptr;
    GameObject* loading = nullptr;
};

// The world, the camera rig with the map manager on it, the intro and defence cameras, the
// area buttons' sound and the city's two managers.
void BuildWorldAndCameras(Scene& scene, CityParts& p) {
    p.world = BuildWorld(scene);

    GameObject& rig = scene.CreateObject("CameraRig");
    p.rig = &rig;
    rig.localPosition = citydata::RigStart();
    rig.localRotation = Quat::Euler(citydata::kRigPitch, 0, 0);
    p.map = rig.AddComponent<MapMan>();
    auto* drag = rig.AddComponent<CameraDragController>();
    const citydata::DragBounds bounds = citydata::RigDragBounds();
    drag->minX = bounds.minX;
    drag->maxX = bounds.maxX;
    drag->minZ = bounds.minZ;
    drag->maxZ = bounds.maxZ;
    kit::Sound(rig);
    GameObject& mainCam = rig.AddChild("MainCamera");
    kit::CameraOn(mainCam, kSky);
    mainCam.SetActive(false);
    p.mainCam = &mainCam;

    // The intro and defence views are cameras of their own; whichever is shown is the main one.
    GameObject& intro = kit::AddCamera(scene, "IntroCamera", kSky);
    intro.localPosition = citydata::IntroCameraPosition();
    intro.localRotation = Quat::Euler(citydata::kIntroCameraPitch, 0, 0);
    intro.SetActive(false);
    p.intro = &intro;
    GameObject& defenceCam = kit::AddCamera(scene, "DefenceCamera", {0.36f, 0.40f, 0.52f, 1});
    defenceCam.localPosition = citydata::DefenceCameraPosition();
    defenceCam.localRotation = Quat::Euler(citydata::kDefenceCameraPitch, 0, 0);
    defenceCam.SetActive(false);
    p.defenceCam = &defenceCam;

    GameObject& buttonSound = scene.CreateObject("AreaButtonSound");
    kit::Sound(buttonSound, citydata::kButtonClip);
    p.buttonSound = &buttonSound;

    p.top = scene.CreateObject("TopGameMan").AddComponent<TopGameMan>();
    p.collector = scene.CreateObject("BuildingsCollectionMan").AddComponent<BuildingsCollectionMan>();
}

// The top bar: level, experience, money, gold, energy, glory and income per minute, with the
// reward effects under their items.
void BuildTopBar(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    Image& topBar =
        ui::Picture(*p.canvas, "TopBar", {0, -50}, {1280, 100}, {0.10f, 0.13f, 0.12f, 0.92f}, "", kTopCentre);
    kit::StretchWide(topBar.gameObject());
    struct Item {
        const char* name;
        int caption;  // pool id; -1: the income caption, which is not a label of the text manager
    };
    const Item items[] = {{"Level", pool::kLabelCityLevel},
                          {"Experience", pool::kLabelExperience},
                          {"Money", pool::kLabelMoney},
                          {"Gold", pool::kLabelGold},
                          {"Energy", pool::kLabelEnergy},
                          {"Glory", pool::kLabelGlory},
                          {"Income", -1}};
    std::vector<GameObject*> values;
    std::vector<float> itemX;
    for (int i = 0; i < 7; ++i) {
        const float x = u.X((i - 3) * 180.0f);
        itemX.push_back(x);
        Image& box = ui::Picture(topBar.gameObject(), items[i].name, {x, 0}, {172, 84}, kItemBack, "rounded");
        const std::string caption =
            items[i].caption >= 0 ? style::Text(items[i].caption) : style::Text(pool::kLabelIncomePerMinute);
        Text& cap = u.Caption(box.gameObject(), "Caption", caption, {0, 22}, {164, 30}, 17, style::kAccent);
        if (items[i].caption >= 0) p.labels.Enter(items[i].caption, cap.gameObject());
        if (i == 1) {
            values.push_back(&Bar(box.gameObject(), "Bar", {0, -14}, {150, 22}, kGood).gameObject());
        } else {
            Text& number = u.Caption(box.gameObject(), "Value", "", {0, -14}, {164, 42}, 28, style::kText);
            values.push_back(&number.gameObject());
        }
    }
    top->txt_level = values[0];
    top->img_prg_exp = values[1];
    top->txt_money = values[2];
    top->txt_gold = values[3];
    top->txt_energy = values[4];
    top->txt_gloryNumber = values[5];
    top->txt_incomePerMin = values[6];
    top->gg_topMenu = &topBar.gameObject();
    p.topBar = &topBar.gameObject();

    GameObject& canvas = *p.canvas;
    top->gg_league = &EffectGroup(canvas, "LeagueEffect", itemX[0], "star", {0.70f, 0.50f, 0.95f, 1});
    top->gg_star = &EffectGroup(canvas, "StarEffect", itemX[1], "star", {1.0f, 0.90f, 0.30f, 1});
    top->gg_money = &EffectGroup(canvas, "MoneyEffect", itemX[2], "circle", kGood);
    top->gg_gem = &EffectGroup(canvas, "GemEffect", itemX[3], "circle", {0.98f, 0.80f, 0.20f, 1});
    top->gg_medal = &EffectGroup(canvas, "MedalEffect", itemX[5], "star", {0.85f, 0.55f, 0.20f, 1});
    top->gg_time = &EffectGroup(canvas, "TimeEffect", itemX[6], "ring", {0.60f, 0.85f, 1.0f, 1});
}

// Defence readiness and the marker of a due defence mission, under the end of the top bar.
void BuildDefenceReadiness(CityParts& p) {
    const kit::Layout& u = p.u;
    GameObject& readiness = ui::Picture(*p.canvas, "DefenceReadiness", {u.X(-190), -150}, {340, 64},
                                        kItemBack, "rounded", u.Side({1, 1}))
                                .gameObject();
    // The end of the box holds the tools button (city_defence_tools).
    Text& readinessCap = u.Caption(readiness, "Caption", style::Text(pool::kLabelDefenceReadiness),
                                   {u.X(-55), 14}, {210, 28}, 18, style::kAccent);
    p.labels.Enter(pool::kLabelDefenceReadiness, readinessCap.gameObject());
    p.top->gg_defPogress = &Bar(readiness, "Bar", {u.X(-55), -14}, {200, 18}, kAlarm).gameObject();
    readiness.SetActive(false);
    p.top->gg_defPogress_parent = &readiness;
    GameObject& due =
        ui::Picture(*p.canvas, "DefenceDue", {u.X(-420), -150}, {100, 64}, kAlarm, "rounded", u.Side({1, 1}))
            .gameObject();
    u.Caption(due, "Mark", "!", {0, 10}, {90, 40}, 34, style::kText);
    u.Caption(due, "Text", style::Text(pool::kLabelDefence), {0, -18}, {96, 24}, 16, style::kText);
    PassPresses(readiness);
    PassPresses(due);
    // The marker is a button: it opens the defence card.
    due.GetComponent<UIRect>()->raycastTarget = true;
    due.AddComponent<Button>()->AddOnClick(p.top, "ShowDefenceDue");
    due.SetActive(false);
    p.top->gg_DefAttack = &due;
}

// The glory panel: shown at start so that its first check runs.
// The glory panel, over the city's bars and buttons: from 50 glory it invites to the attack and
// holds the city, and then its dimmer covers everything else; a tap on the dimmer says why.
void BuildGloryPanel(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    Image& dimmer = ui::Backdrop(*p.canvas, "GloryDimmer", style::kDimmer);
    dimmer.gameObject().AddComponent<Button>()->AddOnClick(top, "ExplainHeldTap");
    dimmer.gameObject().SetActive(false);
    Image& glory = ui::Picture(*p.canvas, "Glory", {u.X(-145), 20}, {260, 270}, style::kPanel, "panel",
                               u.Side({1, 0.5f}));
    GameObject& gloryObj = glory.gameObject();
    auto* gloryMan = gloryObj.AddComponent<GloryManAll>();
    p.gloryMan = gloryMan;
    Text& gloryTitle = u.Caption(gloryObj, "Title", style::Text(pool::kLabelGloryTitle), {0, 100}, {240, 40},
                                 26, style::kAccent);
    p.labels.Enter(pool::kLabelGloryTitle, gloryTitle.gameObject());
    Text& gloryNumber = u.Caption(gloryObj, "Number", "", {0, 48}, {240, 60}, 48, style::kText);
    Button& attack = u.Press(gloryObj, "Attack", style::Text(pool::kLabelGloryAttack), {0, -32}, {236, 62},
                             style::kAccent, 28, gloryMan, "GoToAttack");
    p.labels.EnterButton(pool::kLabelGloryAttack, attack);
    Button& waiting =
        u.Press(gloryObj, "Waiting", style::Text(pool::kLabelGloryNotYet), {0, -32}, {236, 62},
                style::kSecondary, 17, top, "Massaging", {std::to_string(pool::kNotEnoughGlory)});
    p.labels.EnterButton(pool::kLabelGloryNotYet, waiting);
    u.Press(gloryObj, "Close", style::Text(pool::kLabelClose), {0, -100}, {160, 46}, style::kSecondary, 20,
            gloryMan, "HideGG");
    gloryMan->txt_glory_number = &gloryNumber.gameObject();
    gloryMan->gg_btn_attack = &attack.gameObject();
    gloryMan->gg_btn_waiting = &waiting.gameObject();
    gloryMan->gg_glory = &gloryObj;
    gloryMan->gg_dimmer = &dimmer.gameObject();
    top->gg_Glory = &gloryObj;
    if (p.showGlory) p.showGlory->AddOnClick(gloryMan, "CheckingGloryUi");
}

// The navigation column, shown once the city is playable.
void BuildNavigationColumn(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    GameObject& nav = ui::Box(*p.canvas, "MenuBar", {u.X(110), 30}, {200, 380}, u.Side({0, 0.5f}));
    struct NavButton {
        const char* name;
        int text;
        const char* op;
    };
    const NavButton navButtons[] = {
        {"MainMenu", pool::kLabelMainMenu, "GoMainMenu"},
        {"Headquarters", pool::kLabelHeadquarters, "GoSookht"},
        {"AirStrike", pool::kLabelAirStrike, "GoAtt"},
        {"Story", pool::kLabelStory, "GoStory"},
    };
    float navY = 150;
    for (const NavButton& n : navButtons) {
        Button& b =
            u.Press(nav, n.name, style::Text(n.text), {0, navY}, {190, 62}, style::kSecondary, 24, top, n.op);
        p.labels.EnterButton(n.text, b);
        navY -= 75;
    }
    Button& showGlory = u.Press(nav, "ShowGlory", style::Text(pool::kLabelGlory), {0, navY}, {190, 62},
                                style::kAccent, 24, top, "ShowObj2", {"/Canvas/Glory"});
    p.showGlory = &showGlory;  // it also asks the glory panel to check again, once that is built
    nav.SetActive(false);
    top->gg_menuBar = &nav;
}

// The bottom bar: the five areas of the city.
void BuildAreaBar(CityParts& p) {
    const kit::Layout& u = p.u;
    Image& areaBar = ui::Picture(*p.canvas, "AreaBar", {0, 48}, {1280, 96}, {0.10f, 0.13f, 0.12f, 0.92f}, "",
                                 kBottomCentre);
    kit::StretchWide(areaBar.gameObject());
    for (int a = 0; a < citydata::kAreaCount; ++a) {
        p.areaX.push_back(u.X((a - 2) * 220.0f));
        Button& area = u.Press(areaBar.gameObject(), "Area" + std::to_string(a), Say(citydata::AreaName(a)),
                               {p.areaX.back(), 0}, {204, 68}, a == 2 ? style::kAccent : style::kSecondary,
                               24, p.map, "GoToAreas", {std::to_string(a)});
        p.areaButtons.emplace_back(&area.gameObject());
    }
    p.top->gg_menubar = &areaBar.gameObject();
}

// The extras' buttons, the colour reward game's icon, and the hints of the opening story.
void BuildExtrasAndHints(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    GameObject& canvas = *p.canvas;
    GameObject& extras = ui::Box(canvas, "Extras", {u.X(-175), 172}, {330, 124}, u.Side({1, 0}));
    for (int i = 0; i < 4; ++i)
        u.Press(extras, kExtras[i].button, Say(*kExtras[i].label),
                {u.X(i % 2 ? 80.0f : -80.0f), i / 2 ? -32.0f : 32.0f}, {156, 54}, style::kSecondary, 20, top,
                "ShowObj2", {std::string("/Canvas/") + kExtras[i].card});
    top->gg_MainMenuUpdate = &extras;

    // The colour reward game's icon (the game itself is not in this city yet).
    Image& rewardIcon =
        ui::Picture(canvas, "RewardIcon", {u.X(70), 140}, {64, 64}, style::kHint, "star", u.Side({0, 0}));
    Text& prize = u.Caption(rewardIcon.gameObject(), "Label", style::Text(pool::kLabelDailyPrize),
                            {u.X(112), 0}, {150, 40}, 18, style::kText, u.Lead());
    p.labels.Enter(pool::kLabelDailyPrize, prize.gameObject());
    PassPresses(rewardIcon.gameObject());
    top->gg_ic_reward = &rewardIcon.gameObject();

    top->help_start = &HintStrip(canvas, u, "HelpStart", Say(citydata::text::kWaitingCity));
    top->help_Expload_Many = &HintStrip(canvas, u, "HelpBombers", Say(citydata::text::kBombersComing));
    top->help_Expload_All = &HintStrip(canvas, u, "HelpCityBombed", Say(citydata::text::kCityBombed));

    Image& sad = ui::Backdrop(canvas, "Sad", {0, 0, 0, 0.35f});
    u.Caption(sad.gameObject(), "Face", "\u2639", {0, 20}, {400, 300}, 220, style::kHint);
    sad.gameObject().SetActive(false);
    top->gg_sad = &sad.gameObject();
}

// The tutorial's pointers at the first area and the first building, and its word on how the
// city level rises.
void BuildTutorialPointers(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    GameObject& canvas = *p.canvas;

    // The pointer to the first area's button, with its bubble as a child.
    GameObject& pointer = ui::Box(canvas, "PointerToFirstArea", {p.areaX[0], 170}, {320, 140}, kBottomCentre);
    u.Caption(pointer, "Arrow", "\u25bc", {0, -42}, {80, 60}, 48, style::kHint);
    Image& bubble = ui::Picture(pointer, "Bubble", {0, 28}, {320, 76}, style::kHint, "rounded");
    u.Caption(bubble.gameObject(), "Text", style::Text(pool::kTextHint0), {0, 0}, {300, 70}, 20,
              style::kDarkText);
    PassPresses(pointer);
    pointer.SetActive(false);
    top->gg_HelpMainForCreate = &pointer;
    top->gg_inMainMenu = &bubble.gameObject();

    // The pointer at the first building: area 0's view is centred on it.
    GameObject& atBuilding = ui::Box(canvas, "PointerToFirstBuilding", {0, 150}, {400, 170});
    Image& atBubble = ui::Picture(atBuilding, "Bubble", {0, 40}, {400, 80}, style::kHint, "rounded");
    Text& rebuild = u.Caption(atBubble.gameObject(), "Text", style::Text(pool::kLabelRebuildHint), {0, 0},
                              {380, 72}, 22, style::kDarkText);
    p.labels.Enter(pool::kLabelRebuildHint, rebuild.gameObject());
    u.Caption(atBuilding, "Arrow", "\u25bc", {0, -45}, {80, 60}, 56, style::kHint);
    PassPresses(atBuilding);
    atBuilding.SetActive(false);
    top->gg_inBuildingHelp = &atBuilding;

    // After the first upgrades: how the city level rises.
    Image& helper =
        ui::Picture(canvas, "LevelUpHelper", {0, -205}, {720, 180}, style::kPanel, "panel", kTopCentre);
    Text& levelUp = u.Caption(helper.gameObject(), "Title", style::Text(pool::kLabelCityLevelUp), {0, 56},
                              {680, 40}, 30, style::kAccent);
    p.labels.Enter(pool::kLabelCityLevelUp, levelUp.gameObject());
    u.Caption(helper.gameObject(), "Text", Say(citydata::text::kLevelUpHow), {0, 0}, {680, 64}, 20,
              style::kText);
    u.Press(helper.gameObject(), "Close", style::Text(pool::kLabelClose), {0, -60}, {170, 46},
            style::kSecondary, 20, top, "HdeObj", {"/Canvas/LevelUpHelper"});
    helper.gameObject().SetActive(false);
    top->gg_Helper = &helper.gameObject();
}

// The cards that the extras' buttons show; the word tent's has the way to the word game's story.
void BuildExtraCards(CityParts& p) {
    const kit::Layout& u = p.u;
    TopGameMan* top = p.top;
    GameObject* cards[4];
    for (int i = 0; i < 4; ++i)
        cards[i] = &InfoCard(*p.canvas, u, top, kExtras[i].card, Say(*kExtras[i].text));
    u.Press(*cards[3], "Play", style::Text(pool::kLabelStory), {0, -85}, {200, 56}, style::kAccent, 24, top,
            "GoStory");
    cards[3]->FindChild("Close")->GetComponent<UIRect>()->anchoredPosition.x = u.X(-120);
    cards[3]->FindChild("Play")->GetComponent<UIRect>()->anchoredPosition.x = u.X(120);
    top->help_story = cards[0];
    top->help_kashti = cards[1];
    top->help_underGround = cards[2];
    top->WordGameTent = cards[3];
}

// The upgrade panel, shared by every building.
void BuildUpgradePanel(CityParts& p) {
    const kit::Layout& u = p.u;
    Labels& labels = p.labels;
    GameObject* card = nullptr;
    p.upgradePanel = &kit::Popup(*p.canvas, "UpdateMainPanel", {680, 520}, card);
    Text& kindCap = u.Caption(*card, "Building", style::Text(pool::kLabelBuildingName), {0, 222}, {600, 28},
                              18, {0.75f, 0.75f, 0.70f, 1});
    labels.Enter(pool::kLabelBuildingName, kindCap.gameObject());
    p.fields.name = &kindCap.gameObject();
    Text& panelTitle = u.Caption(*card, "Title", style::Text(pool::kLabelUpgradeTitle), {0, 186}, {600, 46},
                                 34, style::kAccent);
    labels.Enter(pool::kLabelUpgradeTitle, panelTitle.gameObject());
    // One row: its caption at the start of the line and its value after it.
    auto row = [&](const char* name, int captionId, float y) -> GameObject& {
        GameObject& r = ui::Box(*card, name, {0, y}, {620, 46});
        Text& c = u.Caption(r, "Caption", style::Text(captionId), {u.X(-150), 0}, {300, 44}, 24, style::kText,
                            u.Lead());
        labels.Enter(captionId, c.gameObject());
        return r;
    };
    auto value = [&](GameObject& r, const char* name, float x, Color color, int size = 28) -> GameObject* {
        return &u.Caption(r, name, "", {u.X(x), 0}, {140, 44}, size, color).gameObject();
    };
    GameObject& levelRow = row("LevelRow", pool::kLabelBuildingLevel, 124);
    GameObject& incomeRow = row("IncomeRow", pool::kLabelIncomePerMinute, 72);
    GameObject& rewardRow = row("RewardRow", pool::kLabelReward, 20);
    GameObject& needsRow = row("NeedsRow", pool::kLabelRequiredCityLevel, -32);
    GameObject& costRow = row("CostRow", pool::kLabelCost, -84);
    UpgradeFields& f = p.fields;
    f.level = value(levelRow, "Value", 90, style::kText);
    f.income = value(incomeRow, "Value", 90, style::kText);
    u.Caption(incomeRow, "PlusSign", "+", {u.X(175), 0}, {30, 44}, 28, kGood);
    f.incomePlus = value(incomeRow, "Increase", 240, kGood);
    ui::Picture(rewardRow, "MoneyIcon", {u.X(20), 0}, {26, 26}, kGood, "circle");
    f.moneyReward = value(rewardRow, "Money", 100, style::kText, 24);
    ui::Picture(rewardRow, "ExpIcon", {u.X(180), 0}, {26, 26}, {1.0f, 0.90f, 0.30f, 1}, "star");
    f.expReward = value(rewardRow, "Experience", 255, style::kText, 24);
    f.levelNeeds = value(needsRow, "Value", 90, style::kText);
    f.cost = value(costRow, "Value", 110, style::kAccent, 32);
    // Shown by nothing yet: a building at the top of its levels would say so here.
    Text& maxLevel =
        u.Caption(*card, "MaxLevel", style::Text(pool::kLabelMaxLevel), {0, -134}, {600, 34}, 22, kGood);
    labels.Enter(pool::kLabelMaxLevel, maxLevel.gameObject());
    maxLevel.gameObject().SetActive(false);
    Text& rebuilt = u.Caption(*card, "Rebuilt", style::Text(pool::kLabelRebuiltBuildings), {0, -134},
                              {600, 34}, 22, kGood);
    labels.Enter(pool::kLabelRebuiltBuildings, rebuilt.gameObject());
    rebuilt.gameObject().SetActive(false);
    Button& build = u.Press(*card, "Build", style::Text(pool::kLabelBuildOrUpgrade), {u.X(-150), -200},
                            {280, 70}, style::kAccent, 28, p.top, "UpdateOrCreateBuildings");
    labels.EnterButton(pool::kLabelBuildOrUpgrade, build);
    Button& close = u.Press(*card, "Close", style::Text(pool::kLabelClose), {u.X(150), -200}, {280, 70},
                            style::kSecondary, 28, p.top, "HideUpdatePanel");
    labels.EnterButton(pool::kLabelClose, close);
}

// The welcome-back panel, and defence mode's panel with the way to the defence mission.
void BuildWelcomeAndDefencePanels(CityParts& p) {
    const kit::Layout& u = p.u;
    Labels& labels = p.labels;
    GameObject* welcomeCard = nullptr;
    p.welcome = &kit::Popup(*p.canvas, "WelcomeBack", {600, 340}, welcomeCard);
    Text& welcomeTitle = u.Caption(*welcomeCard, "Title", style::Text(pool::kLabelWelcomeBack), {0, 112},
                                   {560, 54}, 40, style::kAccent);
    labels.Enter(pool::kLabelWelcomeBack, welcomeTitle.gameObject());
    Text& away = u.Caption(*welcomeCard, "Text", style::Text(pool::kLabelAwayIncome), {0, 30}, {560, 80},
                           style::kBodySize + 2, style::kText);
    labels.Enter(pool::kLabelAwayIncome, away.gameObject());
    p.welcomeAmount = &u.Caption(*welcomeCard, "Amount", "", {0, -36}, {560, 48}, 36, kGood).gameObject();
    Button& collect = u.Press(*welcomeCard, "Collect", style::Text(pool::kLabelCollect), {0, -100}, {300, 74},
                              style::kAccent, 30, p.collector, "ReturnBuildingsCollection");
    labels.EnterButton(pool::kLabelCollect, collect);

    GameObject*& defenceCard = p.defenceCard;
    p.defencePanel = &kit::Popup(*p.canvas, "DefencePanel", {640, 380}, defenceCard);
    u.Caption(*defenceCard, "Text", Say(citydata::text::kAircraftComing), {0, 95}, {580, 120},
              style::kBodySize + 2, style::kText);
    Button& toDefence = u.Press(*defenceCard, "GoDefence", style::Text(pool::kLabelDefence), {u.X(110), -60},
                                {300, 76}, style::kAccent, 32, p.top, "GoDefScene");
    labels.EnterButton(pool::kLabelDefence, toDefence);
    // Opened from the marker, the card says when the aircraft come if not now, and lets the
    // player put them off ("Close" by name, so the back key does the same).
    GameObject& later = ui::Box(*defenceCard, "Later", {0, 0}, {640, 380});
    u.Caption(later, "When", Say(citydata::text::kDefenceWhen), {0, 22}, {580, 44}, style::kBodySize - 2,
              style::kHint);
    u.Press(later, "Close", Say(citydata::text::kLater), {0, -140}, {220, 56}, style::kSecondary, 24, p.top,
            "HideDefenceDue");
    later.SetActive(false);
    p.top->gg_UiDefLater = &later;
}

// The city raid, under the message popup and the loading panel.
void BuildRaid(Scene& scene, CityParts& p) {
    CityRaidParts raid;
    raid.scene = &scene;
    raid.canvas = p.canvas;
    raid.map = p.map;
    raid.top = p.top;
    raid.collector = p.collector;
    raid.camera = p.mainCam;
    for (int k = 2; k <= 5; ++k) raid.groups.push_back(p.world.eventObjects.at(k).Get());
    BuildCityRaid(raid);
}

// The message popup and the loading panel, over everything else.
void BuildMessageAndLoadingPanels(CityParts& p) {
    p.popup = &kit::MessagePopup(*p.canvas);
    p.loading = &kit::LoadingPanel(*p.canvas);
    p.tm->allTexts[0] = p.loading->FindChild("Text");  // label 0 is never written
}

// Hands the managers and the buildings the parts they work on.
void WireCity(CityParts& p) {
    const World& world = p.world;
    MapMan* map = p.map;
    map->audioBtn = p.buttonSound;
    map->gg_panel_titleBar = p.topBar;
    map->cityUi = {p.canvas};
    map->manoftopmman = p.top;
    map->UpdateMainPanel = p.upgradePanel;
    // The gun comes first; the raid adds its pointer and controls.
    map->objsForDefenceEvent1.insert(map->objsForDefenceEvent1.begin(), world.raidGun);
    map->EventClip.assign(citydata::EventClips().begin(), citydata::EventClips().end());
    map->Camera = p.rig;
    map->EventPos = world.sites;
    map->EventCamPoint = world.sitePoints;
    map->EventObject = world.eventObjects;
    map->typeOfScene = 1;
    map->AllScene = world.allScene;
    map->WarItems = world.warItems;
    map->IdleItems = world.idleItems;
    map->CityPart1 = world.cityPart;
    map->BuildingMovePos = world.markers;
    map->areaButtons = p.areaButtons;

    for (const BuildingParts& b : world.buildings) {
        OnBuildingMan& m = *b.man;
        m.manTop = p.top;
        m.Cam = p.rig;
        m.MainPanelUp = p.upgradePanel;
        m.txt_income = p.fields.income;
        m.txt_incomePlus = p.fields.incomePlus;
        m.txt_level = p.fields.level;
        m.txt_moneyReward = p.fields.moneyReward;
        m.txt_expReward = p.fields.expReward;
        m.txt_levelNeeds = p.fields.levelNeeds;
        m.txt_cost = p.fields.cost;
        m.txt_name = p.fields.name;
    }

    TopGameMan* top = p.top;
    top->MainCamm = p.rig;
    top->gg_camFirst = p.intro;
    top->gg_Maincam = p.mainCam;
    top->gg_camDef = p.defenceCam;
    top->gg_ObjDef = world.defenceObjects;
    top->gg_UiDef = p.defencePanel;
    top->Loading_panel = p.loading;
    top->mapMan = map;
    top->translateMan = p.tm;
    top->MassageMan = p.popup;
    top->TunnelObj = world.tunnel;
    top->buildingFirst = world.buildings[citydata::kFirstBuilding].man;
    top->IdleLevel = citydata::kIdleLevel;

    BuildingsCollectionMan* collector = p.collector;
    collector->man = top;
    collector->H3_PanelReward = p.welcome;
    collector->txt_amount = p.welcomeAmount;
    collector->EventState1Level = citydata::kRaidLevels[0];
    collector->EventState2Level = citydata::kRaidLevels[1];
    collector->EventState3Level = citydata::kRaidLevels[2];
    collector->EventState4Level = citydata::kRaidLevels[3];
}

}  // namespace

void BuildCityScene(Scene& scene) {
    for (const citydata::ClipRow& c : citydata::Clips()) kit::EnsureClip(c.name, c.seconds);

    CityParts p(*kit::AddTextManager(scene, pool::kCityTexts));
    BuildWorldAndCameras(scene, p);
    BuildSkyTargets(*p.world.allScene, *p.top);
    p.canvas = &ui::Canvas(scene, "Canvas");
    BuildTopBar(p);
    BuildDefenceReadiness(p);
    BuildNavigationColumn(p);
    BuildAreaBar(p);
    BuildExtrasAndHints(p);
    // The glory panel's dimmer covers the city's bars and buttons; the tutorial's pointers and
    // the word after an upgrade, and every panel after them, stay in front of it.
    BuildGloryPanel(p);
    BuildTutorialPointers(p);
    BuildExtraCards(p);
    BuildUpgradePanel(p);
    BuildWelcomeAndDefencePanels(p);
    BuildDefenceTools(*p.canvas, *p.top, *p.top->gg_defPogress_parent, *p.defenceCard);
    BuildSmallPanels(*p.canvas, p.top);
    BuildColourGame(scene, *p.canvas, *p.top);
    BuildTunnelGame(scene, *p.canvas, *p.top, *p.rig, *p.world.tunnel);
    BuildRaid(scene, p);
    BuildMessageAndLoadingPanels(p);
    WireCity(p);
    kit::AddSettingsPanel(scene, p.top, "GoMainMenu");
}
